#pragma once
// Small rules the placement tests share: the refusal that shows its hint,
// footprints, use-point counts and the boat ride's station blocks.
#include <cstdint>

#include "engine/core/util.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"

namespace place_rules {

struct Rect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;

  bool overlaps(const Rect& o) const { return Util::rects_overlap(x1, y1, x2, y2, o.x1, o.y1, o.x2, o.y2); }
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  Rect grown(int dx, int dy) const { return {x1 - dx, y1 - dy, x2 + dx, y2 + dy}; }
};


// Item kinds and classes the tests name.
inline constexpr std::int16_t KIND_ANIMAL_FOOD_FEEDER = 22, KIND_MARKER = 51, KIND_CONTAINER = 85;
inline constexpr std::int16_t KIND_BOAT_RIDE = 91, KIND_BRIDGE = 92, KIND_TAKE_OVER = 167;
inline constexpr std::int16_t KIND_USE_ALL_A = 179, KIND_USE_ALL_B = 181;
inline constexpr std::int16_t CLASS_SUPPLY = 15, CLASS_TRAIN = 21, CLASS_WALL = 37;
inline constexpr std::int16_t NO_CAGE_POINTS = 0x4;  // kind flag: use points count only in a cage

// Shows the text as the zoo view's hint (unless hints are muted); false.
bool refuse(std::int32_t text_id);

inline Rect footprint(const ItemType& t, int facing, int x, int y) {
  return {x, y, x + t.width_for(facing) - 1, y + t.depth_for(facing) - 1};
}
inline Rect rect_of(const Item& item) { return {item.x1, item.z1, item.x2, item.z2}; }
inline bool inside(const Item* item, int x, int y) { return item && rect_of(*item).contains(x, y); }

// Use-point groups that must all be blocked before the item counts as
// blocked: every group for supply items and kinds 179, 181 and 22, else one.
int use_points_needed(const ItemType& t);

// The map rectangle of use point `index` of group `group`.
inline Rect point_rect(const ItemPart& p) { return {p.x, p.z, p.last_x(), p.last_y()}; }

// The two 8 x 8 station blocks of a boat ride of the type at a place.
void station_blocks(const ItemType& t, int facing, int x, int y, Rect blocks[2]);

// A fence door runs along x unless it is one cell wide in x.
inline bool door_runs_along_x(const Rect& r) { return r.x2 != r.x1; }

}  // namespace place_rules
