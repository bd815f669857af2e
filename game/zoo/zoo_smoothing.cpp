// Smoothing: every free corner moves toward the mean of its 3 x 3
// neighbourhood as it was before the call. The means are kept in a buffer
// sized from the brush's own box, so no rectangle or radius can outgrow it.
#include <cmath>
#include <vector>

#include "game/objects/item.h"
#include "game/zoo/terrain_brush_support.h"

using namespace terrain_brush;

namespace {

std::vector<Item*> smooth_items;
std::vector<float> smooth_means;  // kept between calls to spare an allocation per stroke

float neighbourhood_mean(const Zoo& zoo, int i, int j) {
  float sum = 0.0f;
  int n = 0;
  for (int y = j - 1; y <= j + 1; ++y)
    for (int x = i - 1; x <= i + 1; ++x)
      if (on_grid(zoo, x, y)) {
        sum += zoo.corner(x, y)->z;
        ++n;
      }
  return sum / static_cast<float>(n);
}

// Means of every corner of r (on the grid), column by column.
void take_means(const Zoo& zoo, const Rect& r) {
  smooth_means.clear();
  smooth_means.reserve(std::size_t(r.x2 - r.x1 + 1) * std::size_t(r.y2 - r.y1 + 1));
  for (int i = r.x1; i <= r.x2; ++i)
    for (int j = r.y1; j <= r.y2; ++j) smooth_means.push_back(neighbourhood_mean(zoo, i, j));
}

// Moves the corners of r that pass the test toward their means.
template <class Take>
float apply_means(Zoo& zoo, const Rect& r, float strength, Take take) {
  float sum = 0.0f;
  std::size_t n = 0;
  for (int i = r.x1; i <= r.x2; ++i)
    for (int j = r.y1; j <= r.y2; ++j) {
      const float mean = smooth_means[n++];
      if (held(zoo, i, j) || !take(i, j)) continue;
      ZooCorner& c = *zoo.corner(i, j);
      const float z = strength * mean + (1.0f - strength) * c.z;
      sum += std::fabs(z - c.z);
      c.z = z;
    }
  return sum;
}

void hold_road_cells(Zoo& zoo, const Rect& cells, const Rect& limit) {
  const Rect on_map = cells.clipped({0, 0, zoo.width - 1, zoo.height - 1});
  for (int j = on_map.y1; j <= on_map.y2; ++j)
    for (int i = on_map.x1; i <= on_map.x2; ++i)
      if (road_cell(zoo, i, j)) hold(zoo, {i, j, i + 1, j + 1}, limit);
}

}  // namespace

float Zoo::smooth_z_in_area(int x1, int y1, int x2, int y2, float strength) {
  const Rect r = grid_part(*this, {x1, y1, x2, y2});
  if (r.empty()) return 0.0f;
  for (int j = r.y1; j <= r.y2; ++j)
    for (int i = r.x1; i <= r.x2; ++i)
      if (!corner_editable(i, j)) corner(i, j)->set_bit(CORNER_HELD, true);
  counted_items(*this, smooth_items, {r.x1 - 1, r.y1 - 1, r.x2 + 1, r.y2 + 1}, true);
  for (const Item* item : smooth_items)
    if (item_corners(*item).touches(r)) hold(*this, item_corners(*item), r);
  smooth_items.clear();
  hold_road_cells(*this, {r.x1 - 1, r.y1 - 1, r.x2 + 1, r.y2 + 1}, r);
  take_means(*this, r);
  const float sum = apply_means(*this, r, strength, [](int, int) { return true; });
  release_holds(*this, r);
  return sum;
}

float Zoo::smooth_z_in_circle(float x, float y, float radius, float strength) {
  const int rc = cell_of(radius);
  const CircleBox b(x, y, rc);
  const float r2 = square_float(radius);
  auto within = [&](int i, int j) {
    return square_float(CELL * static_cast<float>(i) - x) + square_float(CELL * static_cast<float>(j) - y) <= r2;
  };
  const Rect near = Rect{b.cx - rc - 1, b.cy - rc - 1, b.cx + rc + 1, b.cy + rc + 1}.clipped(
      {0, 0, width - 1, height - 1});
  for (int j = near.y1; j <= near.y2; ++j)
    for (int i = near.x1; i <= near.x2; ++i)
      if (!corner_editable(i, j) && (within(i, j) || within(i + 1, j + 1))) corner(i, j)->set_bit(CORNER_HELD, true);
  counted_items(*this, smooth_items, b.box, true);
  for (const Item* item : smooth_items) {
    float w[4];
    item_world(*item, w);
    if (item_class(*item) == CLASS_FIXED_GROUND || circle_vs_rect(x, y, r2, w[0], w[1], w[2], w[3]) == 1)
      hold(*this, item_corners(*item), b.box);
  }
  smooth_items.clear();
  hold_road_cells(*this, {b.box.x1, b.box.y1, b.box.x2 - 1, b.box.y2 - 1}, b.box);
  const Rect r = grid_part(*this, b.box);
  float sum = 0.0f;
  if (!r.empty()) {
    take_means(*this, r);
    // The border corners lie past the hold loop's reach; their cleared
    // editable bit keeps them where they are.
    sum = apply_means(*this, r, strength, [&](int i, int j) { return within(i, j) && corner_editable(i, j); });
  }
  release_holds(*this, b.box);
  return sum;
}
