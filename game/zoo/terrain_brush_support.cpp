/*
 * Turns world points and items into cell or corner rectangles and answers what a terrain brush may
 * change there. Cells run from 0 to width - 1 but corners from 0 to width, so the two kinds of
 * rectangle are clipped differently. Hold marks live in the zoo's corners, and what hold() sets
 * stays until release_holds() is called over the same corners.
 */
#include "game/zoo/terrain_brush_support.h"

#include <cmath>

#include "game/objects/item.h"
#include "game/objects/item_res.h"

namespace terrain_brush {

int cell_of(float world) {
  // Far beyond the largest map, and still far from the int limits.
  constexpr float PIN = 1.0e6f;
  const float c = world / CELL;
  // The negated test catches NaN, for which every comparison is false. Pinning comes before the
  // cast because converting a float outside int's range is undefined. Truncation puts -10 in cell
  // 0, so a point just off the map can pass for an edge cell.
  if (!(c > -PIN)) return -static_cast<int>(PIN);  // also NaN
  if (c > PIN) return static_cast<int>(PIN);
  return static_cast<int>(c);
}

Rect Rect::clipped(const Rect& r) const {
  return {std::max(x1, r.x1), std::max(y1, r.y1), std::min(x2, r.x2), std::min(y2, r.y2)};
}

void Bounds::tighten(float candidate_low, float candidate_high) {
  if (std::fabs(candidate_low) < std::fabs(low)) low = candidate_low;
  if (std::fabs(candidate_high) < std::fabs(high)) high = candidate_high;
}

// If tightening has crossed the bounds, low wins: low 10 and high 5 give 10. std::clamp would be
// undefined for such a pair.
float Bounds::clamp(float z) const { return std::max(low, std::min(z, high)); }

CircleBox::CircleBox(float x, float y, int cell_radius) : cx(cell_of(x)), cy(cell_of(y)) {
  // Centre cell 10 with radius 3 spans 5 to 15. The box is not clipped and may reach off the map.
  box = {cx - cell_radius - 2, cy - cell_radius - 2, cx + cell_radius + 2, cy + cell_radius + 2};
}

Rect item_cells(const Item& item) { return {item.x1, item.z1, item.x2, item.z2}; }
Rect item_corners(const Item& item) { return {item.x1, item.z1, item.x2 + 1, item.z2 + 1}; }

// The far edge belongs to the cell after the last one: cells 4 to 6 span 128 to 224.
void item_world(const Item& item, float out[4]) {
  out[0] = CELL * static_cast<float>(item.x1);
  out[1] = CELL * static_cast<float>(item.z1);
  out[2] = CELL * static_cast<float>(item.x2 + 1);
  out[3] = CELL * static_cast<float>(item.z2 + 1);
}

float item_lowest(const Item& item) { return item.item_type().lowest_height; }
float item_highest(const Item& item) { return item.item_type().highest_height; }
std::int16_t item_kind(const Item& item) { return item.item_type().kind; }
std::int16_t item_class(const Item& item) { return item.item_type().item_class; }

void counted_items(const Zoo& zoo, std::vector<Item*>& out, const Rect& area, bool skip_water_level) {
  out.clear();
  const Rect on_map = area.clipped({0, 0, zoo.width - 1, zoo.height - 1});
  if (on_map.empty()) return;
  zoo.items_in_area(out, on_map.x1, on_map.y1, on_map.x2, on_map.y2, true);
  std::erase_if(out, [skip_water_level](const Item* item) {
    const ItemType& t = item->item_type();
    const bool flat_fence = t.item_class == ITEM_CLASS_FENCE && !(t.flags & ITEM_TYPE_MODELLED_FENCE);
    return flat_fence || (skip_water_level && t.kind == KIND_WATER_LEVEL);
  });
  std::reverse(out.begin(), out.end());  // the brushes visit the last found first
}

void hold(Zoo& zoo, const Rect& r, const Rect& limit) {
  const Rect c = grid_part(zoo, r.clipped(limit));
  // The four zeros switch off set_corner_hold's own limits, as the rectangle is already cut to the
  // limit and the grid.
  if (!c.empty()) zoo.set_corner_hold(c.x1, c.y1, c.x2, c.y2, true, 0, 0, 0, 0);
}

void release_holds(Zoo& zoo, const Rect& r) {
  const Rect c = grid_part(zoo, r);
  if (!c.empty()) zoo.set_corner_hold(c.x1, c.y1, c.x2, c.y2, false, 0, 0, 0, 0);
}

// Has no grid check of its own; test on_grid() first where the corner may lie outside.
bool held(const Zoo& zoo, int i, int j) { return zoo.corner(i, j)->has(CORNER_HELD); }
bool on_grid(const Zoo& zoo, int i, int j) { return i >= 0 && j >= 0 && i <= zoo.width && j <= zoo.height; }
Rect grid_part(const Zoo& zoo, const Rect& r) { return r.clipped({0, 0, zoo.width, zoo.height}); }

bool road_cell(const Zoo& zoo, int x, int y) { return zoo.in_map(x, y) && zoo.road_at_cell(*zoo.cell(x, y)) != 0; }
bool road_block(const Zoo& zoo, int bx, int by) { return road_cell(zoo, bx, by); }

}  // namespace terrain_brush

bool Zoo::corner_editable(int i, int j) const {
  if (!terrain_brush::on_grid(*this, i, j) || !corner(i, j)->has(CORNER_BUILDABLE)) return false;
  // The up to four cells that share this corner; one lying outside the zoo is enough to refuse it,
  // while positions off the map are skipped.
  for (int y = j - 1; y <= j; ++y)
    for (int x = i - 1; x <= i; ++x)
      if (in_map(x, y) && cell(x, y)->has(CELL_OUTSIDE)) return false;
  return true;
}

bool Zoo::corner_paintable(int i, int j) const {
  return i >= 1 && j >= 1 && i <= width - 1 && j <= height - 1 && corner_editable(i, j);
}
