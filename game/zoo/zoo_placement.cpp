// Whether an item may stand at a cell with a facing, and whether a placed
// item may be removed or moved. The first failing test names its reason.
#include <algorithm>

#include "engine/app/game_hooks.h"
#include "engine/ui/text_tables.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_settings.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_view.h"
#include "game/zoo/id_list.h"
#include "game/zoo/item_place_rules.h"
#include "game/zoo/zoo.h"

using namespace place_rules;

// Returns false in every case, so a test can give its reason and its answer in one statement.
// Muting drops the hint but leaves the answer the same.
bool place_rules::refuse(std::int32_t text_id) {
  if (!zoo_view.hints_muted) zoo_view.set_hint(t_inter.text(text_id));
  return false;
}

// The result is the number of bad groups at which a placement is refused. With 4 groups, a supply
// item is refused only when all 4 are bad, while an ordinary item is refused at the first.
int place_rules::use_points_needed(const ItemType& t) {
  const bool all = t.item_class == CLASS_SUPPLY || t.kind == KIND_USE_ALL_A || t.kind == KIND_USE_ALL_B ||
                   t.kind == KIND_ANIMAL_FOOD_FEEDER;
  return all ? t.group_count : 1;
}

// Each block is 8 by 8 cells, one at either end of the footprint, and turning by 4 swaps the two.
// With facing 0, width 10 and the item at (20, 30), they cover x 12 to 19 and x 30 to 37, both
// with y 30 to 37.
void place_rules::station_blocks(const ItemType& t, int facing, int x, int y, Rect blocks[2]) {
  const int w = t.width_for(facing), d = t.depth_for(facing);
  int ax = x - 8, ay = y, bx = x + w, by = y;  // facing 0
  if (facing == 2) ax = x, ay = y - 8, bx = x, by = y + d;
  if (facing == 4) ax = x + w, ay = y, bx = x - 8, by = y;
  if (facing == 6) ax = x, ay = y + d, bx = x, by = y - 8;
  blocks[0] = {ax, ay, ax + 7, ay + 7};
  blocks[1] = {bx, by, bx + 7, by + 7};
}

namespace {

// The bounds are inclusive and the whole rectangle must fit, so one cell sticking out fails it.
bool inside_box(const Rect& r, int bx1, int by1, int bx2, int by2) {
  return r.x1 >= bx1 && r.y1 >= by1 && r.x2 <= bx2 && r.y2 <= by2;
}

// The tutorial maps allow building only where their lesson wants it.
bool tutorial_allows(const Zoo& zoo, const ItemType& t, const Rect& f) {
  const int tutorial = tutorial_state.running_tutorial(), step = tutorial_state.step();
  if (tutorial == 3 && t.kind == KIND_MARKER && step == 7) {
    // This runs before the map-edge test, so cells off the map are skipped here and left for that
    // test to refuse.
    for (int y = f.y1; y <= f.y2; ++y)
      for (int x = f.x1; x <= f.x2; ++x)
        if (zoo.in_map(x, y) && zoo.cell(x, y)->area_id() == 0) return false;
    return true;
  }
  if (tutorial != 5) return true;
  if (step == 11) return inside_box(f, 152, 82, 159, 91);
  // Refuses only a footprint that lies wholly in the outer box without lying wholly in the inner
  // one. One at x 35 to 40, y 160 to 165 is refused; one that crosses the outer edge is let
  // through.
  if (step == 12 || step == 13) return !inside_box(f, 30, 150, 147, 281) || inside_box(f, 42, 162, 133, 269);
  if (step == 15) return inside_box(f, 136, 216, 143, 231);
  return true;
}

// Reads cells without a bounds check, so the rectangle must already be known to lie on the map.
bool any_cell(const Zoo& zoo, const Rect& r, std::uint16_t flag) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (zoo.cell(x, y)->has(flag)) return true;
  return false;
}

// Corners outnumber cells by one in each direction, hence the + 1: a footprint of 2 by 3 cells has
// 3 by 4 corners to test.
bool corners_buildable(const Zoo& zoo, const Rect& f) {
  for (int y = f.y1; y <= f.y2 + 1; ++y)
    for (int x = f.x1; x <= f.x2 + 1; ++x)
      if (!zoo.corner(x, y)->has(CORNER_BUILDABLE)) return false;
  return true;
}

// A fence door needs FDFSpace free cells on both sides across its run.
Rect door_space(const Rect& door) {
  const int space = item_settings.fence_door_space;
  return door_runs_along_x(door) ? door.grown(0, space) : door.grown(space, 0);
}

bool in_door_space(Zoo& zoo, const Rect& f, const Item* moving) {
  for (std::int32_t n = 1; n <= zoo.fence_door_count(); ++n) {
    const Item* door = zoo.fence_door(n);
    // The moved door is left out, or its own old space would stop it from shifting by a few cells.
    if (door && door != moving && door_space(rect_of(*door)).overlaps(f)) return true;
  }
  return false;
}

// Occupancy a footprint cell may have: walk-through types go over large
// units, kind 167 over gates, the rest only on free cells.
bool occupancy_allowed(const ItemType& t, std::uint16_t value) {
  if (value == OCCUPANCY_FREE) return true;
  if (t.kind == KIND_TAKE_OVER) return value == OCCUPANCY_GATE;
  if (t.flags & ITEM_TYPE_PASSABLE) return value == OCCUPANCY_UNIT;
  return false;
}

// Kinds with the list flag are judged by cell occupancy and by visitors standing there; the others
// are compared only with the rectangles of the items in the second item list.
bool occupancy_passes(Zoo& zoo, const ItemType& t, const Rect& f, const Item* moving) {
  if (item_res.kind_info(t.kind).flags & ITEM_KIND_LIST) {
    // Walls skip the occupancy test during free building, but still may not be put on a visitor.
    if (!(zoo_edit_menu.free_building && t.item_class == CLASS_WALL)) {
      for (int y = f.y1; y <= f.y2; ++y)
        for (int x = f.x1; x <= f.x2; ++x)
          if (!inside(moving, x, y) && !occupancy_allowed(t, zoo.cell(x, y)->occupancy_value())) return refuse(8);
    }
    if (t.kind == KIND_TAKE_OVER && (item_res.kind_info(KIND_MARKER).flags & ITEM_KIND_LIST)) {
      for (std::int32_t n = 1; n <= zoo.item_count(true); ++n) {
        const Item* other = zoo.item(n, true);
        // This refusal gives no hint, unlike the others in this function.
        if (other && other->item_type().kind == KIND_MARKER && rect_of(*other).overlaps(f)) return false;
      }
    }
    // Visitors are looked up by their tile rectangles, so this test finds them whatever the
    // occupancy value of the cells is.
    const DynArray& visitors = zoo.list(ZOO_LIST_VISITORS);
    for (std::int32_t n = 1; n <= visitors.count(); ++n) {
      const Unit* v = unit_array.get(id_at(visitors, n));
      if (v && Rect{v->tile_x, v->tile_z, v->tile_x2(), v->tile_z2()}.overlaps(f)) return refuse(8);
    }
    return true;
  }
  for (std::int32_t n = 1; n <= zoo.item_count(false); ++n) {
    const Item* other = zoo.item(n, false);
    if (other && other != moving && rect_of(*other).overlaps(f)) return refuse(8);
  }
  return true;
}

bool off_map(const Zoo& zoo, const Rect& r) { return r.x1 < 0 || r.y1 < 0 || r.x2 >= zoo.width || r.y2 >= zoo.height; }

// Only item occupancy counts, so units and gates do not block a use point. Cells of the moved item
// are ignored because it will leave them. The rectangle must lie on the map.
bool blocked(const Zoo& zoo, const Rect& r, const Item* moving) {
  for (int y = r.y2; y >= r.y1; --y)
    for (int x = r.x2; x >= r.x1; --x)
      if (zoo.cell(x, y)->occupancy_value() == OCCUPANCY_ITEM && !inside(moving, x, y)) return true;
  return false;
}

// Use points of a type with footprint flag 4 count only when the item's
// first cell lies in a cage.
bool points_skipped(const Zoo& zoo, const ItemType& t, int x, int y) {
  return (item_res.kind_info(t.kind).flags & NO_CAGE_POINTS) && zoo.in_map(x, y) && zoo.cell(x, y)->area_id() == 0;
}

// The new item's own use points: refused when as many groups as it needs
// are off the map or blocked.
bool own_use_points_pass(const Zoo& zoo, const ItemType& t, int facing, int x, int y, const Item* moving) {
  const int needed = use_points_needed(t);
  const bool skip_all = points_skipped(zoo, t, x, y);
  int bad = 0;
  bool last_off_map = false;
  for (int g = 1; g <= std::min<int>(t.group_count, ItemType::GROUPS); ++g) {
    for (std::size_t i = 1; i <= t.groups[g - 1].size(); ++i) {
      const ItemPart p = t.placed_part(g, int(i), x, y, facing);
      // With skip_all set no part is looked at, so even points off the map cannot refuse the item.
      if (p.free_for_overlap || skip_all) continue;
      const Rect r = point_rect(p);
      // The map test has to come first, since blocked reads the cells directly.
      const bool off = off_map(zoo, r);
      if (!off && !blocked(zoo, r, moving)) continue;
      ++bad;
      last_off_map = off;
      // One bad part spoils its whole group, so the rest of the group is not counted again.
      break;
    }
    // The hint follows the group that tipped the count: 19 when its bad part was off the map, 9
    // when it was blocked.
    if (bad >= needed) return refuse(last_off_map ? 19 : 9);
  }
  return true;
}

// Whether the new footprint would shut another item off from its use points.
bool blocks_other_item(const Zoo& zoo, const Item& other, const Rect& f, const Item* moving) {
  const ItemType& t = other.item_type();
  if (points_skipped(zoo, t, other.x1, other.z1)) return false;
  int bad = 0;
  bool hit = false;
  for (int g = 1; g <= std::min<int>(t.group_count, ItemType::GROUPS); ++g) {
    for (std::size_t i = 1; i <= t.groups[g - 1].size(); ++i) {
      const ItemPart p = t.placed_part(g, int(i), other.x1, other.z1, other.direction);
      if (p.free_for_overlap) continue;
      const Rect r = point_rect(p);
      const bool overlap = r.overlaps(f);
      if (!overlap && !off_map(zoo, r) && !blocked(zoo, r, moving)) continue;
      hit = hit || overlap;
      ++bad;
      break;
    }
  }
  // Groups that were already bad count too, but the new footprint must itself touch one. If a
  // supply item has 4 groups and 3 are blocked, covering the fourth gives 4 bad of 4 and a
  // refusal; covering one of 4 open groups gives 1 and passes.
  return hit && bad >= use_points_needed(t);
}

// Works the blocks out afresh from each ride's type, facing and position, so they stay protected
// even where no item occupies their cells.
bool on_station_block(Zoo& zoo, const Rect& f, const Item* moving) {
  for (std::int32_t n = 1; n <= zoo.boat_station_count(); ++n) {
    const Item* ride = zoo.boat_ride(n);
    if (!ride || ride == moving) continue;
    Rect blocks[2];
    station_blocks(ride->item_type(), ride->direction, ride->x1, ride->z1, blocks);
    if (blocks[0].overlaps(f) || blocks[1].overlaps(f)) return true;
  }
  return false;
}

}  // namespace

// Runs the cheap general tests first and then those of the item's kind, stopping at the first
// refusal. Nothing is changed apart from the hint. The moving item, if given, is the one being
// shifted, and its present place does not count against it.
bool Zoo::can_place_in_area(std::int16_t type, int facing, int x, int y, bool check_cash, const Item* moving) {
  const ItemType& t = item_res[type];
  const Rect f = footprint(t, facing, x, y);
  if (!tutorial_allows(*this, t, f)) return refuse(100);
  // Must stay ahead of the tests below, which read cells and corners of the footprint without
  // checking the map edge.
  if (off_map(*this, f)) return refuse(2);
  if (!zoo_edit_menu.free_building && any_cell(*this, f, CELL_OUTSIDE)) return refuse(2);
  // Free items skip the test, so they can be placed even when the cash is below zero.
  if (check_cash && t.price > 0.0f && group_cash() < t.price) return refuse(43);
  // Bridges leave here, before the height, slope and corner tests; their own function decides
  // alone.
  if (t.kind == KIND_BRIDGE) return can_place_bridge(type, facing, x, y, check_cash, moving);

  const float highest = max_corner_z(f.x1, f.y1, f.x2, f.y2), lowest = min_corner_z(f.x1, f.y1, f.x2, f.y2);
  if (highest - lowest > t.slope_limit) return refuse(3);
  if (lowest < t.lowest_height) return refuse(4);
  if (highest > t.highest_height) return refuse(5);
  if (in_door_space(*this, f, moving)) return refuse(6);
  if (!corners_buildable(*this, f)) return refuse(7);

  // A fence door has passed the ground tests by now, and its own function replaces the occupancy
  // and use point tests that follow.
  if (t.kind == ITEM_KIND_FENCE_DOOR) return can_place_fence_door(type, facing, x, y, check_cash, moving);
  // The boat ride test only adds rules: a ride that passes still goes through everything below.
  if (t.kind == KIND_BOAT_RIDE && !can_place_boat_ride(type, facing, x, y, check_cash)) return false;
  if (!occupancy_passes(*this, t, f, moving)) return false;

  if (t.kind != KIND_TAKE_OVER) {
    if (!own_use_points_pass(*this, t, facing, x, y, moving)) return false;
    // Walk-through types are not tested against other items' use points.
    if (!(t.flags & ITEM_TYPE_PASSABLE)) {
      for (std::int32_t n = 1; n <= interactive_item_count(); ++n) {
        const Item* other = item_of_list6(n);
        if (other && other != moving && blocks_other_item(*this, *other, f, moving)) return refuse(10);
      }
    }
  }
  if (on_station_block(*this, f, moving)) return refuse(11);
  return true;
}

// Checks a dragged line for the tutorial and for money. With check_cash off, the cells themselves
// are not tested at all, so a true result does not mean that each one can be built.
bool Zoo::check_line_placement(std::int16_t type, int x1, int y1, int x2, int y2, bool x_first, bool check_cash) {
  const Rect box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  if (tutorial_state.running_tutorial() == 2) {
    const int step = tutorial_state.step();
    if (step == 1 && !inside_box(box, 41, 111, 48, 111)) return refuse(100);
    if (step == 8 && !inside_box(box, 114, 99, 114, 104)) return refuse(100);
  }
  if (!check_cash) return true;
  const float price = item_res[type].price, cash = group_cash();
  // Counts the cells of an L-shaped line with its corner once: from (3, 5) to (6, 9) that is 3 + 4
  // + 1 = 8.
  const int n = (box.x2 - box.x1) + (box.y2 - box.y1) + 1;
  // Enough cash for the full length needs no trial. A single cell always goes on to the trial, so
  // a bad spot is refused here.
  if (n != 1 && cash >= float(n) * price) return true;
  if (cash > 0.0f) {
    // The column leg, then the row leg without the corner both share.
    const int column_x = x_first ? x2 : x1, row_y = x_first ? y1 : y2;
    // The trial below may fail on many cells, and each would set a hint. The old value is kept
    // because the caller may have muted hints already.
    const bool was_muted = zoo_view.hints_muted;
    zoo_view.hints_muted = true;
    int count = 0;
    // Counts the cells that would be built, since only those cost money. With price 100 and cash
    // 700, a line of 8 is too dear, but if 2 cells are refused the remaining 6 cost 600 and the
    // line passes. Cash is left out of each trial because it is compared with the total
    // afterwards.
    for (int y = box.y1; y <= box.y2; ++y) count += can_place_in_area(type, 0, column_x, y, false, nullptr);
    for (int x = box.x1; x <= box.x2; ++x)
      if (x != column_x) count += can_place_in_area(type, 0, x, row_y, false, nullptr);
    zoo_view.hints_muted = was_muted;
    // No cell can be built, so the line fails without a hint about money.
    if (count == 0) return false;
    if (cash >= float(count) * price) return true;
  }
  return refuse(72);
}

namespace {

// Leads from a station or from a piece of its track to the station; null when the item is neither
// or the track's station is not found.
ItemTrainStation* station_of(Item& item) {
  if (ItemTrainStation* station = item.as_train_station()) return station;
  ItemTrainTrack* track = item.as_train_track();
  Item* station = track ? item_array.get(track->station_id) : nullptr;
  return station ? station->as_train_station() : nullptr;
}

}  // namespace

// Only answers the question and removes nothing. The tests run from users and occupants to the
// rules of trains, boat rides and fence posts.
bool Zoo::can_remove_item(Item& item, bool allow_occupied_container) {
  const ItemType& t = item.item_type();
  if (item.use_point_user(0) != 0) return refuse(24);
  if (item.units_inside() > 0 && !(allow_occupied_container && t.kind == KIND_CONTAINER)) return refuse(25);
  ItemBoatRide* ride = t.kind == KIND_BOAT_RIDE ? item.as_boat_ride() : nullptr;
  if (ride && game_hooks().scenario_number() == 15) return refuse(109);
  if (!zoo_edit_menu.free_building) {
    // The corners are copied because clamp_to_map alters what it is given, and the clamp keeps
    // any_cell from reading beyond the map.
    int x1 = item.x1, y1 = item.z1, x2 = item.x2, y2 = item.z2;
    if (clamp_to_map(x1, y1, x2, y2) && any_cell(*this, Rect{x1, y1, x2, y2}, CELL_OUTSIDE)) return refuse(106);
  }
  if (t.item_class == CLASS_TRAIN) {
    // Removing a track piece is refused for the same reasons as removing its station.
    if (ItemTrainStation* station = station_of(item)) {
      if (station->running()) return refuse(26);
      if (station->units_inside() > 0) return refuse(27);
    }
  }
  if (ride) {
    if (ride->is_open() || ride->fleet) return refuse(73);
    if (ride->units_inside() > 0) return refuse(74);
  }
  if (t.kind == ITEM_KIND_FENCE_POST) {
    // The doors hanging on the post go with it; four are looked at.
    int examined = 0;
    for (std::int32_t n = 1; n <= fence_door_count() && examined < 4; ++n) {
      ItemFenceDoor* door = fence_door(n);
      if (!door) continue;
      const Rect r = rect_of(*door);
      // The door is lengthened by one cell at both ends, because a post stands beside the door and
      // not under it.
      const Rect run = door_runs_along_x(r) ? r.grown(1, 0) : r.grown(0, 1);
      if (!run.overlaps(rect_of(item))) continue;
      ++examined;
      // The call goes one level deep, as a door is not a post. It may set a hint of its own before
      // 28 is given.
      if (!can_remove_item(*door, allow_occupied_container)) return refuse(28);
    }
  }
  return true;
}

// Moving is removal followed by placement, without a charge. A container with units inside may be
// moved, though it may not be removed when the flag is off.
bool Zoo::can_move_item(Item& item, int facing, int x, int y) {
  if (item.direction == facing && item.x1 == x && item.z1 == y) return true;
  if (!can_remove_item(item, true)) return false;
  // Negative facing and position ask only whether the item can be picked up.
  if (facing < 0 && x < 0 && y < 0) return true;
  return can_place_in_area(item.type, facing, x, y, false, &item);
}
