// The checks the terrain modes make before they show or apply a brush: the
// ground must be the zoo's own and editable, no item may stand partly under
// it, and (for raising) no road may lie under it. A failure leaves a hint.
#include <vector>

#include "engine/ui/text_tables.h"
#include "game/objects/item.h"
#include "game/view/zoo_view.h"
#include "game/zoo/terrain_brush_support.h"

using namespace terrain_brush;

namespace {

std::vector<Item*> check_items;

struct Hints {
  std::int32_t ground, item, road;  // road 0: roads are not tested
};
constexpr Hints RAISE_HINTS{HINT_RAISE_GROUND, HINT_RAISE_ITEM, HINT_RAISE_ROAD};
constexpr Hints LEVEL_HINTS{HINT_LEVEL_GROUND, HINT_LEVEL_ITEM, 0};

bool refuse(std::int32_t hint) {
  zoo_view.set_hint(t_inter.text(hint));
  return false;
}

bool outside(const Zoo& zoo, int x, int y) { return zoo.in_map(x, y) && zoo.cell(x, y)->has(CELL_OUTSIDE); }

// A decision: an item that people or animals use (it has use points) is in
// the way even wholly under the brush. Its ground would rise or sink with it,
// away from the path and the keepers that reach it, as a stall lifted onto a
// hill; an item without use points (a rock, a tree) still rides the ground
// within its heights.
bool used_item(const Item& item) { return item.item_type().group_count > 0; }

bool check_rect(const Zoo& zoo, const Rect& r, const Hints& hints) {
  for (int j = r.y1; j <= r.y2; ++j)
    for (int i = r.x1; i <= r.x2; ++i)
      if (!zoo.corner(i, j)->has(CORNER_BUILDABLE)) return refuse(hints.ground);
  for (int j = r.y1; j <= r.y2 + 1; ++j)
    for (int i = r.x1; i <= r.x2 + 1; ++i)
      if (outside(zoo, i, j)) return refuse(hints.ground);
  counted_items(zoo, check_items, {r.x1 - 1, r.y1 - 1, r.x2 + 1, r.y2 + 1}, true);
  for (const Item* item : check_items) {
    const Rect at = item_cells(*item);
    if (at.touches(r) && (!r.contains(at) || item_class(*item) == CLASS_FIXED_GROUND || used_item(*item))) {
      check_items.clear();
      return refuse(hints.item);
    }
  }
  check_items.clear();
  if (hints.road)
    for (int j = r.y1; j <= r.y2; ++j)
      for (int i = r.x1; i <= r.x2; ++i)
        if (road_cell(zoo, i, j)) return refuse(hints.road);
  return true;
}

// A cell or corner meets the circle when its corner (i, j) or (i + 1, j + 1) lies within it.
bool meets(float x, float y, float r2, int i, int j) {
  auto within = [&](int a, int b) {
    return square_float(CELL * static_cast<float>(a) - x) + square_float(CELL * static_cast<float>(b) - y) <= r2;
  };
  return within(i, j) || within(i + 1, j + 1);
}

bool check_circle(const Zoo& zoo, float x, float y, float radius, const Hints& hints) {
  const int rc = cell_of(radius);
  const CircleBox b(x, y, rc);
  const float r2 = square_float(radius);
  const Rect near = Rect{b.cx - rc - 1, b.cy - rc - 1, b.cx + rc + 1, b.cy + rc + 1}.clipped(
      {0, 0, zoo.width - 1, zoo.height - 1});
  for (int j = near.y1; j <= near.y2; ++j)
    for (int i = near.x1; i <= near.x2; ++i)
      if (!zoo.corner(i, j)->has(CORNER_BUILDABLE) && meets(x, y, r2, i, j)) return refuse(hints.ground);
  const Rect cells = Rect{b.cx - rc, b.cy - rc, b.cx + rc + 1, b.cy + rc + 1}.clipped(near);
  for (int j = cells.y1; j <= cells.y2; ++j)
    for (int i = cells.x1; i <= cells.x2; ++i)
      if (outside(zoo, i, j) && meets(x, y, r2, i, j)) return refuse(hints.ground);
  counted_items(zoo, check_items, b.box, true);
  for (const Item* item : check_items) {
    float w[4];
    item_world(*item, w);
    const int inside = Zoo::circle_vs_rect(x, y, r2, w[0], w[1], w[2], w[3]);
    if (inside == 0 || ((item_class(*item) == CLASS_FIXED_GROUND || used_item(*item)) && inside != -1)) {
      check_items.clear();
      return refuse(hints.item);
    }
  }
  check_items.clear();
  if (hints.road)
    for (int j = near.y1; j <= near.y2; ++j)
      for (int i = near.x1; i <= near.x2; ++i)
        if (road_cell(zoo, i, j) && meets(x, y, r2, i, j)) return refuse(hints.road);
  return true;
}

}  // namespace

bool Zoo::can_raise_terrain_rect(int x1, int y1, int x2, int y2) {
  if (x1 < 0 || y1 < 0 || x2 >= width || y2 >= height) return refuse(HINT_RAISE_GROUND);
  return check_rect(*this, {x1, y1, x2, y2}, RAISE_HINTS);
}

bool Zoo::can_raise_terrain_circle(float x, float y, float radius) {
  return check_circle(*this, x, y, radius, RAISE_HINTS);
}

bool Zoo::can_level_terrain_rect(int x1, int y1, int x2, int y2) {
  if (!clamp_to_map(x1, y1, x2, y2)) return true;  // nothing of it on the map: nothing to refuse
  return check_rect(*this, {x1, y1, x2, y2}, LEVEL_HINTS);
}

bool Zoo::can_level_terrain_circle(float x, float y, float radius) {
  return check_circle(*this, x, y, radius, LEVEL_HINTS);
}
