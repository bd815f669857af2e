// The placement tests of the items with rules of their own: fence doors,
// boat rides and the bridges over their channels.
#include <cstring>
#include <string>

#include "game/flow/tutorial_state.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_settings.h"
#include "game/zoo/item_place_rules.h"
#include "game/zoo/zoo.h"

using namespace place_rules;

namespace {

// A fence type's family: its name before the last underscore.
std::string fence_family(const char* name) {
  // Cutting at the last underscore keeps earlier ones: "old_oak_post" gives "old_oak", and a name
  // without any is its own family.
  const char* cut = std::strrchr(name, '_');
  return cut ? std::string(name, std::size_t(cut - name)) : std::string(name);
}

// The rectangle must lie on the map, since the cells are read unchecked.
bool all_cells(const Zoo& zoo, const Rect& r, bool (*test)(const ZooCell&)) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (!test(*zoo.cell(x, y))) return false;
  return true;
}

bool fenced(const ZooCell& c) { return c.has(CELL_FENCE); }
bool free_cell(const ZooCell& c) { return c.occupancy_value() == OCCUPANCY_FREE; }
bool free_or_fenced(const ZooCell& c) { return free_cell(c) || fenced(c); }

bool rect_in_map(const Zoo& zoo, const Rect& r) { return r.x1 >= 0 && r.y1 >= 0 && r.x2 < zoo.width && r.y2 < zoo.height; }

// The hint texts of a refused door.
constexpr int HINT_DOOR_SPACE_OFF_MAP = 13, HINT_DOOR_SPACE_BLOCKED = 14, HINT_DOOR_MISFIT = 15,
              HINT_DOOR_OTHER_FAMILY = 17;

// The space in front of and behind the door must be free of items.
int door_space_text(const Zoo& zoo, const Rect& door, bool along_x, const Item* moving) {
  // Returns the number of a hint text, or 0 when the space is fine, so the caller can test and
  // report in one step.
  const int space = item_settings.fence_door_space;
  const Rect area = along_x ? door.grown(0, space) : door.grown(space, 0);
  if (!rect_in_map(zoo, area)) return HINT_DOOR_SPACE_OFF_MAP;
  for (int y = area.y1; y <= area.y2; ++y)
    for (int x = area.x1; x <= area.x2; ++x)
      if (!door.contains(x, y) && !inside(moving, x, y) && zoo.cell(x, y)->occupancy_value() == OCCUPANCY_ITEM)
        return HINT_DOOR_SPACE_BLOCKED;
  return 0;
}

// The items along the run: a free-standing door only between posts, a door
// in a fence not on another door nor in a fence of another family.
int door_run_items_text(Zoo& zoo, const ItemType& t, const Rect& run, bool in_fence, const Item* moving) {
  // Posts and fence pieces of one set differ only after the last underscore, so comparing families
  // lets a door fit any of them.
  const std::string family = fence_family(t.name);
  for (std::int32_t n = 1; n <= zoo.item_count(true); ++n) {
    const Item* other = zoo.item(n, true);
    if (!other || other == moving || !rect_of(*other).overlaps(run)) continue;
    const ItemType& ot = other->item_type();
    if (!in_fence) {
      // In the open, whatever overlaps the run must be a post, even if it is not part of a fence.
      if (ot.kind != ITEM_KIND_FENCE_POST) return HINT_DOOR_MISFIT;
      continue;
    }
    // Inside a fence, items of other classes on the run are passed over.
    if (ot.item_class != ITEM_CLASS_FENCE) continue;
    if (ot.kind == ITEM_KIND_FENCE_DOOR) return HINT_DOOR_MISFIT;
    // Letter case is ignored, so names that differ only in case belong to one family.
    if (!Util::equals_ignore_case(fence_family(ot.name).c_str(), family.c_str())) return HINT_DOOR_OTHER_FAMILY;
  }
  return 0;
}

}  // namespace

// The run is the door plus one cell at each end, where it meets posts or fence. A door 4 wide and
// 1 deep at (10, 20) covers x 10 to 13, and its run covers x 9 to 14. Space, cells and items are
// then tested in that order.
bool Zoo::can_place_fence_door(std::int16_t type, int facing, int x, int y, bool check_cash, const Item* moving) {
  const ItemType& t = item_res[type];
  const Rect door = footprint(t, facing, x, y);
  const bool along_x = t.width_for(facing) != 1;
  const Rect run = along_x ? door.grown(1, 0) : door.grown(0, 1);
  // Comes first because the cell tests below read the whole run unchecked.
  if (!rect_in_map(*this, run)) return refuse(12);
  if (tutorial_state.running_tutorial() == 2 && tutorial_state.step() == 8 &&
      !(run.x1 >= 114 && run.x2 <= 114 && run.y1 >= 99 && run.y2 <= 104))
    return refuse(100);
  if (check_cash && group_cash() < t.price) return refuse(45);
  if (const int text = door_space_text(*this, door, along_x, moving)) return refuse(text);

  // The door's first cell chooses the case: set into an existing fence, or standing free.
  const bool in_fence = cell(x, y)->has(CELL_FENCE);
  if (in_fence) {
    // The end cells count too, so a door cannot sit at the very end of a fence.
    if (!all_cells(*this, run, fenced)) return refuse(15);
  } else {
    // The ends are strips one cell thick. They may be free or already fenced, while the cells
    // under the door itself must be free.
    const Rect end_a = along_x ? Rect{run.x1, run.y1, run.x1, run.y2} : Rect{run.x1, run.y1, run.x2, run.y1};
    const Rect end_b = along_x ? Rect{run.x2, run.y1, run.x2, run.y2} : Rect{run.x1, run.y2, run.x2, run.y2};
    if (!all_cells(*this, end_a, free_or_fenced) || !all_cells(*this, end_b, free_or_fenced) ||
        !all_cells(*this, door, free_cell))
      return refuse(15);
  }
  if (const int text = door_run_items_text(*this, t, run, in_fence, moving)) return refuse(text);
  return true;
}

// Covers only the rules special to rides; can_place_in_area goes on to test occupancy and use
// points.
bool Zoo::can_place_boat_ride(std::int16_t type, int facing, int x, int y, bool check_cash) {
  const ItemType& t = item_res[type];
  if (check_cash && group_cash() < t.price) return refuse(46);
  const Rect f = footprint(t, facing, x, y);
  for (int cy = f.y1; cy <= f.y2; ++cy)
    for (int cx = f.x1; cx <= f.x2; ++cx)
      if (in_map(cx, cy) && cell(cx, cy)->road_piece_id() != 0) return refuse(89);
  Rect blocks[2];
  station_blocks(t, facing, x, y, blocks);
  // Both station blocks must fit wholly on the map, even though they lie outside the footprint.
  if (!rect_in_map(*this, blocks[0]) || !rect_in_map(*this, blocks[1])) return refuse(18);
  return true;
}

namespace {

// The track piece a bridge at (x, y) spans: the newest matching piece of the
// newest ride.
const BoatTrackPiece* piece_under_bridge(Zoo& zoo, int x, int y, const ItemBoatRide** ride_out) {
  // Both loops run from the highest number down, so the newest match wins when several pieces fit.
  for (std::int32_t r = zoo.boat_station_count(); r >= 1; --r) {
    const ItemBoatRide* ride = zoo.boat_ride(r);
    if (!ride) continue;
    for (std::int32_t n = ride->piece_count(false); n >= 1; --n) {
      const BoatTrackPiece* found = ride->piece(n);
      if (!found) continue;
      const BoatTrackPiece& p = *found;
      const int px = p.x, py = p.y;
      // The four offsets cover the ways a bridge can lie against a piece. A bridge at (20, 30)
      // matches a piece at (22, 27), (22, 31), (21, 32) or (17, 32).
      if ((px == x + 2 && py + 3 == y) || (px == x + 2 && py == y + 1) || (px == x + 1 && py == y + 2) ||
          (px + 3 == x && py == y + 2)) {
        *ride_out = ride;
        return &p;
      }
    }
  }
  return nullptr;
}

// Compares the piece's own position exactly; a cell elsewhere on the piece does not match.
bool ride_has_piece_at(const ItemBoatRide& ride, int x, int y) {
  for (std::int32_t n = 1; n <= ride.piece_count(false); ++n)
    if (const BoatTrackPiece* p = ride.piece(n); p && p->x == x && p->y == y) return true;
  return false;
}

}  // namespace

// Stands in for the general tests that can_place_in_area skips for bridges, so occupancy is
// checked here as well.
bool Zoo::can_place_bridge(std::int16_t type, int facing, int x, int y, bool check_cash, const Item* moving) {
  const ItemType& t = item_res[type];
  if (check_cash && group_cash() < t.price) return refuse(47);
  const Rect f = footprint(t, facing, x, y);
  for (std::int32_t n = 1; n <= item_count(true); ++n) {
    const Item* other = item(n, true);
    if (other && other != moving && other->item_type().kind == KIND_BRIDGE && rect_of(*other).overlaps(f))
      return refuse(48);
  }
  const ItemBoatRide* ride = nullptr;
  const BoatTrackPiece* piece = piece_under_bridge(*this, x, y, &ride);
  // Only a piece of shape 1 can carry a bridge; no piece at all gives the same hint.
  if (!piece || piece->shape != 1) return refuse(49);
  // A bridge needs open water on both sides along the channel.
  const int px = piece->x, py = piece->y;
  if (piece->direction == 2 && (ride_has_piece_at(*ride, px, py - 8) || ride_has_piece_at(*ride, px, py + 8)))
    return refuse(50);
  if (piece->direction == 0 && (ride_has_piece_at(*ride, px - 8, py) || ride_has_piece_at(*ride, px + 8, py)))
    return refuse(50);
  for (int cy = f.y1; cy <= f.y2; ++cy)
    for (int cx = f.x1; cx <= f.x2; ++cx)
      if (!in_map(cx, cy) || cell(cx, cy)->occupancy_value() != OCCUPANCY_FREE) return refuse(8);
  return true;
}
