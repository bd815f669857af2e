// Levelling: corners take one height, except those under roads, and the
// corners under an item are pulled back into the heights it stands. The
// height proposed to level to is the highest ground or an item's own height.
#include <cmath>
#include <vector>

#include "engine/core/util.h"
#include "game/objects/item.h"
#include "game/zoo/terrain_brush_support.h"

using namespace terrain_brush;

namespace {

// Working list shared by the levelling and height calls in this file. Each of them clears it after
// its walk, so the pointers do not outlive the call and the next one starts empty. Two such calls
// must not overlap.
std::vector<Item*> level_items;

// Answers the size of the change without its sign, so raised and lowered corners both add to a
// caller's sum instead of cancelling out.
float set_corner(Zoo& zoo, int i, int j, float z) {
  ZooCorner& c = *zoo.corner(i, j);
  const float change = std::fabs(z - c.z);
  c.z = z;
  return change;
}

// Pulls the item's corners that pass the test back into the heights its
// type stands; answers the height moved.
template <class Take>
float clamp_under_items(Zoo& zoo, Take take) {
  float moved = 0.0f;
  for (const Item* item : level_items) {
    const Rect c = grid_part(zoo, item_corners(*item));
    for (int j = c.y1; j <= c.y2; ++j)
      for (int i = c.x1; i <= c.x2; ++i)
        if (take(i, j))
          moved += set_corner(zoo, i, j, Util::clamp_float(zoo.corner(i, j)->z, item_lowest(*item), item_highest(*item)));
  }
  level_items.clear();
  return moved;
}

// Corner indices are scaled by CELL to the units of x and y. Squared distances are compared, so r2
// is the radius already squared, and a corner exactly on the circle counts as inside.
bool within(float x, float y, float r2, int i, int j) {
  return square_float(CELL * static_cast<float>(i) - x) + square_float(CELL * static_cast<float>(j) - y) <= r2;
}

}  // namespace

float Zoo::level_terrain_rect(int x1, int y1, int x2, int y2, float z) {
  if (!clamp_to_map(x1, y1, x2, y2)) return 0.0f;
  const Rect limit{x1, y1, x2, y2};
  // The walk goes one cell beyond the rectangle because cell i owns corners i and i + 1: a road in
  // cell x1 - 1 also rests on corner x1, which must be held too.
  for (int j = y1 - 1; j <= y2 + 1; ++j)
    for (int i = x1 - 1; i <= x2 + 1; ++i)
      if (road_cell(*this, i, j)) hold(*this, {i, j, i + 1, j + 1}, limit);
  const float level = Util::clamp_float(z, LOWEST, HIGHEST);
  float sum = 0.0f;
  // A run of cells has one more corner than cells: cells 3 to 5 have corners 3 to 6.
  for (int j = y1; j <= y2 + 1; ++j)
    for (int i = x1; i <= x2 + 1; ++i)
      if (!held(*this, i, j)) sum += set_corner(*this, i, j, level);
  counted_items(*this, level_items, {x1 - 1, y1 - 1, x2 + 1, y2 + 1}, false);
  // What the items take back comes off the sum. A corner levelled from 2 to 6 adds 4; an item that
  // stands at most 5 pulls it back by 1, leaving 3.
  sum -= clamp_under_items(*this, [&](int i, int j) { return i >= x1 && i <= x2 && j >= y1 && j <= y2; });
  release_holds(*this, limit);
  return sum;
}

float Zoo::level_terrain_circle(float x, float y, float radius, float z) {
  const CircleBox b(x, y, cell_of(radius));
  const Rect visit = grid_part(*this, {b.box.x1, b.box.y1, b.box.x2 - 1, b.box.y2 - 1});
  // Corners run up to width and height but cells stop one short, so the road walk needs a tighter
  // clip than the corner walk below.
  const Rect cells = visit.clipped({0, 0, width - 1, height - 1});
  for (int j = cells.y1; j <= cells.y2; ++j)
    for (int i = cells.x1; i <= cells.x2; ++i)
      if (road_cell(*this, i, j)) hold(*this, {i, j, i + 1, j + 1}, b.box);
  const float r2 = square_float(radius), level = Util::clamp_float(z, LOWEST, HIGHEST);
  float sum = 0.0f;
  for (int j = visit.y1; j <= visit.y2; ++j)
    for (int i = visit.x1; i <= visit.x2; ++i)
      if (!held(*this, i, j) && within(x, y, r2, i, j)) sum += set_corner(*this, i, j, level);
  counted_items(*this, level_items, b.box, false);
  sum -= clamp_under_items(*this, [&](int i, int j) { return within(x, y, r2, i, j); });
  release_holds(*this, b.box);
  return sum;
}

float Zoo::level_height_rect(int x1, int y1, int x2, int y2) const {
  if (!clamp_to_map(x1, y1, x2, y2)) return 0.0f;
  float z = max_corner_z(x1, y1, x2, y2);
  counted_items(*this, level_items, {x1 - 1, y1 - 1, x2 + 1, y2 + 1}, true);
  // Ends with whichever height lies nearest zero. With the highest ground at 5 and items at 3 and
  // -1, z goes 5, 3, -1. On a tie the earlier value stays.
  for (const Item* item : level_items)
    if (std::fabs(item->height) < std::fabs(z)) z = item->height;
  level_items.clear();
  return z;
}

float Zoo::level_height_circle(float x, float y, float radius) const {
  const CircleBox b(x, y, cell_of(radius));
  if (width <= 0) return 0.0f;
  // Starts from the corner at the centre, clamped onto the grid, so a radius too small to take in
  // a corner still answers a real ground height.
  float z = corner(Util::clamp(b.cx, 0, width), Util::clamp(b.cy, 0, height))->z;
  const float r2 = square_float(radius);
  const Rect visit = grid_part(*this, {b.box.x1, b.box.y1, b.box.x2 - 1, b.box.y2 - 1});
  for (int j = visit.y1; j <= visit.y2; ++j)
    for (int i = visit.x1; i <= visit.x2; ++i)
      if (within(x, y, r2, i, j) && corner(i, j)->z > z) z = corner(i, j)->z;
  counted_items(*this, level_items, b.box, true);
  for (const Item* item : level_items) {
    float w[4];
    item_world(*item, w);
    // Items were gathered by the circle's bounding box, so each footprint is tested against the
    // circle itself before its height counts.
    if (circle_vs_rect(x, y, r2, w[0], w[1], w[2], w[3]) == 1 && std::fabs(item->height) < std::fabs(z))
      z = item->height;
  }
  level_items.clear();
  return z;
}
