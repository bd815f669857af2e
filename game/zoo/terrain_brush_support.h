#pragma once
// What the terrain brushes and painters share: the items they protect, the
// height bounds those items set, hold marks limited to a brush's box, and
// the conversion of world points and radii into cells.
#include <algorithm>
#include <cstdint>
#include <vector>

class Item;
class Zoo;

namespace terrain_brush {

constexpr float CELL = 32.0f;
constexpr float LOWEST = -40.0f, HIGHEST = 448.0f;
// Road blocks keep their ground one unit above the water level.
constexpr float ROAD_FLOOR = -15.0f;
constexpr int ROAD_BLOCK = 4;
// Kind of the items that stand at the water level; class of the items whose
// ground no brush may touch at all.
constexpr std::int16_t KIND_WATER_LEVEL = 31;
constexpr std::int16_t CLASS_FIXED_GROUND = 21;
// Interface texts of the refusals.
constexpr std::int32_t HINT_RAISE_GROUND = 60, HINT_RAISE_ITEM = 61, HINT_RAISE_ROAD = 62;
constexpr std::int32_t HINT_LEVEL_GROUND = 63, HINT_LEVEL_ITEM = 64;
constexpr std::int32_t HINT_NOTHING_TO_PAINT = 99;

inline float square_float(float x) { return x * x; }

// A world coordinate's cell, truncated toward zero; huge or undefined values
// are pinned far off any map so no loop or conversion runs away.
int cell_of(float world);

// An inclusive rectangle of cells or corners.
struct Rect {
  int x1, y1, x2, y2;
  bool contains(const Rect& r) const { return x1 <= r.x1 && r.x2 <= x2 && y1 <= r.y1 && r.y2 <= y2; }
  bool touches(const Rect& r) const { return r.x1 <= x2 && x1 <= r.x2 && r.y1 <= y2 && y1 <= r.y2; }
  // The part shared with the other; empty when x1 > x2 or y1 > y2.
  Rect clipped(const Rect& r) const;
  bool empty() const { return x1 > x2 || y1 > y2; }
};

// The low and high heights a brush may give. A candidate tightens a bound
// when it lies nearer to 0, whatever the signs.
struct Bounds {
  float low = LOWEST, high = HIGHEST;
  void tighten(float candidate_low, float candidate_high);
  float clamp(float z) const;
};

// The box of a circle brush: the cell rectangle rc + 2 around the centre cell.
struct CircleBox {
  CircleBox(float x, float y, int cell_radius);
  int cx, cy;
  Rect box;  // cells, and the corners the brush visits and holds
};

// The items a brush protects, found over a cell rectangle (solid items of
// the zoo's sectors, last found first): every one but the flat fences, which
// follow the ground; with skip_water_level the kind-31 items go too.
void counted_items(const Zoo& zoo, std::vector<Item*>& out, const Rect& area, bool skip_water_level);
// An item's footprint and its corners.
Rect item_cells(const Item& item);
Rect item_corners(const Item& item);
// An item's world rectangle, x1 y1 x2 y2.
void item_world(const Item& item, float out[4]);
float item_lowest(const Item& item);
float item_highest(const Item& item);
std::int16_t item_kind(const Item& item);
std::int16_t item_class(const Item& item);

// Sets the hold mark of the corners of r that lie within the limit.
void hold(Zoo& zoo, const Rect& r, const Rect& limit);
void release_holds(Zoo& zoo, const Rect& r);
bool held(const Zoo& zoo, int i, int j);
bool on_grid(const Zoo& zoo, int i, int j);
// The corners of r on the grid.
Rect grid_part(const Zoo& zoo, const Rect& r);
// The cell carries a road; false off the map.
bool road_cell(const Zoo& zoo, int x, int y);
// The first cell of a road block that carries a road.
bool road_block(const Zoo& zoo, int bx, int by);
// Calls visit(bx, by) for the road blocks on the map whose first cells lie
// in the block-aligned span of the cell rectangle.
template <class Visit>
void for_road_blocks(const Zoo& zoo, const Rect& cells, Visit visit);

}  // namespace terrain_brush

#include "game/zoo/zoo.h"

template <class Visit>
void terrain_brush::for_road_blocks(const Zoo& zoo, const Rect& cells, Visit visit) {
  const int x1 = cells.x1 / ROAD_BLOCK * ROAD_BLOCK, y1 = cells.y1 / ROAD_BLOCK * ROAD_BLOCK;
  const int x2 = cells.x2 / ROAD_BLOCK * ROAD_BLOCK, y2 = cells.y2 / ROAD_BLOCK * ROAD_BLOCK;
  for (int by = std::max(y1, 0); by <= y2 && by < zoo.height; by += ROAD_BLOCK) {
    for (int bx = std::max(x1, 0); bx <= x2 && bx < zoo.width; bx += ROAD_BLOCK)
      if (road_block(zoo, bx, by)) visit(bx, by);
  }
}
