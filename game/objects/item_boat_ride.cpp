/*
 * Keeps a boat ride's track, bridges and fleet in step as the player edits, opens and closes it.
 * Track edits work on single pieces and then call after_track_change once, which relinks them and
 * decides whether the loop is closed. Opening builds the route and then a new fleet; closing only
 * clears the open flag at first, and process repeats close until the last unit has left and the
 * fleet can go. Pieces cannot be removed while the ride is open, and bridges over a removed piece
 * are demolished with it, their cost going to the undo or demolition command.
 */
#include "game/objects/item_boat_ride.h"

#include <algorithm>
#include <cstdio>

#include "game/messages/post_message.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/item_array.h"
#include "game/objects/item_hooks.h"
#include "game/objects/item_res.h"
#include "game/units/unit_array.h"
#include "game/view/item_edit_command.h"
#include "game/view/shaped_item_command.h"
#include "game/view/zoo_view.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/people/unit_visitor.h"

namespace {

constexpr int PIECE = BOAT_TRACK_PIECE_SIZE;
constexpr std::uint16_t UNDO_TAG_TRACK = 13;
constexpr std::int32_t EXPENSE_WRITE_OFF = 7;  // loss in value of removed items

// The blocks of an L-shaped drag in piece steps: the first leg along the
// column, the second along the row; the corner block is visited twice.
template <class Visit>
void for_drag_squares(int x1, int y1, int x2, int y2, int corner_choice, Visit visit) {
  // A zero corner_choice puts the corner at (x1, y2), any other value at (x2, y1). With piece size
  // P, a drag from (0, 0) to (2P, P) and choice 0 visits (0, 0), (0, P), then (0, P), (P, P), (2P,
  // P). Steps count from the smaller coordinate, so the ends should lie whole pieces apart.
  const int column = corner_choice ? x2 : x1, row = corner_choice ? y1 : y2;
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); y += PIECE) visit(column, y);
  for (int x = std::min(x1, x2); x <= std::max(x1, x2); x += PIECE) visit(x, row);
}

}  // namespace

ItemBoatRide::~ItemBoatRide() { delete_fleet(); }

// ---- the station ----

void ItemBoatRide::place(std::int16_t zoo, std::int16_t new_type, std::uint8_t dir, std::int16_t x, std::int16_t z) {
  admission = boat_constants.default_admission;
  Item::place(zoo, new_type, dir, x, z);
  station_ends();
  start_piece = end_piece = 0;
  demolition = nullptr;
  boat_model = 1;
  std::int16_t highest = 0;
  if (Zoo* home = zoo_array.get(zoo_id))
    for (std::int32_t n = 1; n <= home->item_count(true); ++n) {
      Item* other = home->item(n, true);
      ItemBoatRide* ride = other && other != this ? other->as_boat_ride() : nullptr;
      if (ride && other->type_codes().kind == ITEM_KIND_BOAT_RIDE) highest = std::max(highest, ride->ride_number);
    }
  // One above the highest number in use, so gaps stay: rides 1 and 4 are followed by 5.
  ride_number = static_cast<std::int16_t>(highest + 1);
}

void ItemBoatRide::station_ends() {
  const auto s = [](int v) { return static_cast<std::int16_t>(v); };
  // A square is named by its lowest corner, so one before the station starts PIECE cells lower and
  // one behind it starts at the next cell. Facing 0 with z1 = 20 and z2 = 25 gives start_y = 20 -
  // PIECE and end_y = 26. Facings 2 and 6 do the same along x; any other value leaves the ends
  // unchanged.
  switch (direction) {
    case 0: start_x = x1, start_y = s(z1 - PIECE), end_x = x1, end_y = s(z2 + 1); break;
    case 2: start_x = s(x2 + 1), start_y = z1, end_x = s(x1 - PIECE), end_y = z1; break;
    case 4: start_x = x1, start_y = s(z2 + 1), end_x = x1, end_y = s(z1 - PIECE); break;
    case 6: start_x = s(x1 - PIECE), start_y = z1, end_x = s(x2 + 1), end_y = z1; break;
    default: break;
  }
}

void ItemBoatRide::release() {
  delete_fleet();
  free_route();
  remove_all_track(true);
  // Drops whatever remains in the list, since remove_track_piece does nothing when the ride has no
  // zoo.
  track.clear();
  bridges.clear(true);
  Item::release();
}

void ItemBoatRide::update_footprint() { Item::update_footprint(); }

const char* ItemBoatRide::display_name() {
  if (custom_name) return custom_name;
  char text[128];
  std::snprintf(text, sizeof text, "%s %d", item_type().display_name, ride_number);
  name_text = text;
  return name_text.c_str();
}

// ---- track pieces ----

std::int32_t ItemBoatRide::add_track_piece(std::int16_t x, std::int16_t y) {
  // Neither tests the ground nor links the piece; the caller does the first beforehand and runs
  // after_track_change afterwards. Only a piece exactly on the start or end square is remembered
  // as such.
  const std::int32_t index = track.add_piece(static_cast<std::int16_t>(item_id), x, y);
  if (x == start_x && y == start_y)
    start_piece = static_cast<std::int16_t>(index);
  else if (x == end_x && y == end_y)
    end_piece = static_cast<std::int16_t>(index);
  return index;
}

std::int32_t ItemBoatRide::piece_count(bool on_route_only) const {
  if (!on_route_only) return track.count();
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= track.count(); ++i)
    if (const BoatTrackPiece* p = track.piece(i); p && p->on_route) ++n;
  return n;
}

BoatTrackPiece* ItemBoatRide::piece_at(int x, int y) const {
  for (std::int32_t i = track.count(); i >= 1; --i)
    if (BoatTrackPiece* p = track.piece(i); p && p->holds(x, y)) return p;
  return nullptr;
}

void ItemBoatRide::after_track_change(bool removed) {
  // Linking comes first because the loop test follows the links.
  link_loose_pieces();
  closed = is_closed_loop() ? 1 : 0;
  if (closed)
    mark_route();
  else if (removed)
    clear_piece_marks();
}

std::int32_t ItemBoatRide::add_track_along(int x1, int y1, int x2, int y2, int corner_choice) {
  Zoo* home = zoo_array.get(zoo_id);
  if (!home || is_open()) return 0;
  std::int32_t added = 0;
  for_drag_squares(x1, y1, x2, y2, corner_choice, [&](int x, int y) {
    // A square that cannot take track is skipped and the drag goes on, so the result may have
    // gaps; the return value counts only the pieces laid.
    if (!home->can_place_track_square(item_id, x, y, x + PIECE - 1, y + PIECE - 1)) return;
    add_track_piece(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    ++added;
  });
  if (added > 0) after_track_change(false);
  return added;
}

bool ItemBoatRide::remove_track_along(int x1, int y1, int x2, int y2, int corner_choice, ShapedItemCommand* command) {
  Zoo* home = zoo_array.get(zoo_id);
  if (!home) return false;
  bool removed = false;
  for_drag_squares(x1, y1, x2, y2, corner_choice, [&](int x, int y) {
    if (BoatTrackPiece* p = piece_at(x, y)) {
      // The index is kept because the piece must not be read after its removal. Asking whether the
      // slot is free then tells a real removal from a refused one, as on an open ride.
      const std::int32_t index = p->index;
      remove_track_piece(index, command, true);
      removed |= track.is_free(index);
    }
  });
  // The far corner is widened by PIECE - 1 to take in the last square's cells. The whole rectangle
  // around the drag is recalculated, not just the two legs.
  int rx1 = std::min(x1, x2), ry1 = std::min(y1, y2), rx2 = std::max(x1, x2) + PIECE - 1,
      ry2 = std::max(y1, y2) + PIECE - 1;
  if (home->clamp_to_map(rx1, ry1, rx2, ry2)) home->recal_everything_after_adjust_z(rx1, ry1, rx2, ry2, true);
  if (removed) after_track_change(true);
  return removed;
}

ShapedItemCommand* ItemBoatRide::demolition_record() const {
  // The kind is tested first because the cast below is valid only for a shaped item command.
  if (!demolition || !demolition->nested || demolition->nested->kind != ZOO_COMMAND_SHAPED_ITEM) return nullptr;
  return static_cast<ShapedItemCommand*>(demolition->nested.get());
}

void ItemBoatRide::demolish_bridges_over(const BoatTrackPiece& p, ShapedItemCommand* record, bool refund,
                                         float& price, float& value) {
  Zoo* home = zoo_array.get(zoo_id);
  const int px = p.x, py = p.y;
  // Runs from the last item down, since demolishing a bridge takes it out of the list being
  // walked.
  for (std::int32_t n = home->item_count(true); n >= 1; --n) {
    Item* other = home->item(n, true);
    if (!other || other->type_codes().kind != ITEM_KIND_BRIDGE) continue;
    // Skips a bridge lying wholly to one side of the square: with x2 = px - 1 it misses, with x2 =
    // px it shares a column and goes if the rows meet too.
    if (other->x2 < px || other->x1 > px + PIECE - 1 || other->z2 < py || other->z1 > py + PIECE - 1) continue;
    // Snapshot, price and value are all taken before demolish_item, after which the bridge must
    // not be used.
    if (ShapedItemCommand* into = record ? record : demolition_record()) into->add_item_snapshot(*other);
    price += other->item_type().price;
    value += other->current_value();
    home->demolish_item(*other, nullptr, refund);
    mark_track_cells(true);
  }
}

void ItemBoatRide::book_removal(ShapedItemCommand* command, float price, float value) {
  if (price == 0.0f && value == 0.0f) return;  // no bridge went: the records keep their kind
  ActionCost* cost = nullptr;
  ActionCost* second = nullptr;
  if (command) {
    cost = &command->cost, second = &command->write_off;
  } else if (demolition) {
    cost = &demolition->cost, second = &demolition->write_off;
  }
  if (!cost) return;
  // Adds to the amount already there, so one command sums several removals: bridges priced 100 and
  // then 50 show as 150. The given command takes precedence over the demolition; without either,
  // nothing is booked.
  cost->set_transfer(1, 0, cost->amount + price, ACTION_COST_RED);
  second->set_expense(EXPENSE_WRITE_OFF, second->amount + value, ACTION_COST_RED);
}

void ItemBoatRide::remove_track_piece(std::int32_t index, ShapedItemCommand* command, bool refund) {
  Zoo* home = zoo_array.get(zoo_id);
  BoatTrackPiece* p = track.piece(index);
  if (!home || is_open() || !p) return;
  float price = 0.0f, value = 0.0f;
  demolish_bridges_over(*p, command, refund, price, value);
  // Both link numbers are copied before the loop begins. The neighbours let go of this piece while
  // it still exists, and a link that names no piece is passed over.
  for (std::int32_t link : {p->link_a, p->link_b})
    if (BoatTrackPiece* other = track.piece(link)) link_piece(*other, index);
  const int x = p->x, y = p->y;
  home->raise_terrain_rect(x, y, x + PIECE - 1, y + PIECE - 1, 0.0f, 0, false);
  home->invalidate_area(x - 1, y - 1, x + PIECE, y + PIECE, 3);
  if (index == start_piece)
    start_piece = 0;
  else if (index == end_piece)
    end_piece = 0;
  track.remove_piece(index);
  // Relinking can change a neighbour's shape, and a bridge may stay only over straight pieces, so
  // the remaining track is checked again. Both passes add to the same sums, which are booked once.
  for (std::int32_t i = 1; i <= track.count(); ++i)
    if (const BoatTrackPiece* rest = track.piece(i); rest && rest->shape != TRACK_SHAPE_STRAIGHT)
      demolish_bridges_over(*rest, command, refund, price, value);
  book_removal(command, price, value);
}

void ItemBoatRide::remove_all_track(bool no_undo) {
  Zoo* home = zoo_array.get(zoo_id);
  mark_track_cells(true);
  ShapedItemCommand* command = nullptr;
  if (!no_undo && home) {
    command = new ShapedItemCommand(*this);
    // The view gets the command before any piece goes; the same object then collects the bridges
    // and costs of each removal.
    zoo_view.set_undo_command(command, UNDO_TAG_TRACK);
  }
  int rx1 = 1000, ry1 = 1000, rx2 = 0, ry2 = 0;
  for (std::int32_t i = track.count(); i >= 1; --i) {
    const BoatTrackPiece* p = track.piece(i);
    if (!p) continue;
    rx1 = std::min<int>(rx1, p->x), ry1 = std::min<int>(ry1, p->y);
    rx2 = std::max<int>(rx2, p->x), ry2 = std::max<int>(ry2, p->y);
    remove_track_piece(i, command, true);
  }
  rx2 += PIECE - 1, ry2 += PIECE - 1;
  // Without pieces the bounds keep their starting values, rx1 stays above rx2 and nothing is
  // recalculated.
  if (home && rx1 <= rx2 && home->clamp_to_map(rx1, ry1, rx2, ry2))
    home->recal_everything_after_adjust_z(rx1, ry1, rx2, ry2, true);
  closed = is_closed_loop() ? 1 : 0;
}

// ---- bridges ----

void ItemBoatRide::add_bridge(std::int32_t id) { add_id(bridges, id); }
void ItemBoatRide::remove_bridge(std::int32_t id) { remove_last_id(bridges, id); }
std::int32_t ItemBoatRide::bridge(std::int32_t n) const { return id_at(bridges, n); }
Item* ItemBoatRide::bridge_item(std::int32_t n) const { return item_array.get(bridge(n)); }

// ---- opening, closing and the update ----

void ItemBoatRide::delete_fleet() {
  if (!fleet) return;
  fleet->release();
  delete fleet;
  // Cleared because process, can_open and the destructor's own call here take a null pointer to
  // mean there is no fleet.
  fleet = nullptr;
}

void ItemBoatRide::open() {
  build_route();
  // One small boat is supplied only when both counts are 0; a ride set to big boats alone keeps
  // that choice.
  if (small_boats == 0 && big_boats == 0) small_boats = 1;
  // Must come before the new fleet, or the pointer to an earlier one would be lost.
  delete_fleet();
  fleet = new BoatFleet;
  fleet->init(*this, runs_backwards(), small_boats, big_boats, boat_model);
  ride_flags |= FLAG_OPEN;
  if (bridge_count() == 0)
    if (Zoo* home = zoo_array.get(zoo_id); home && home->firm())
      post_message_to(MESSAGE_RIDE_WITHOUT_BRIDGE, item_id, home->firm_id, {display_name()});
}

void ItemBoatRide::close() {
  ride_flags &= static_cast<std::uint8_t>(~FLAG_OPEN);
  // Fleet and route stay while anyone is inside, since boats may still be under way with
  // passengers.
  if (is_empty()) {
    delete_fleet();
    free_route();
    return;
  }
  ItemHooks& hooks = item_hooks();
  // Ends the task step of units waiting here and of riders whose boat is not on a trip. Riders
  // under way are left alone and looked at again on the next process. Counting down keeps the walk
  // correct if a unit leaves the list.
  for (int i = units_inside(); i >= 1; --i) {
    Unit* unit = unit_array.get(unit_inside(i));
    if (!unit || hooks.unit_task_item(*unit) != item_id) continue;
    const std::int16_t step = hooks.unit_task_step(*unit);
    if (step == STEP_WAITING) {
      hooks.unit_step_done(*unit, false);
    } else if (step == STEP_RIDING && fleet) {
      const Boat* boat = fleet->boat_of_passenger(*unit);
      if (boat && !boat->on_trip) hooks.unit_step_done(*unit, false);
    }
  }
}

void ItemBoatRide::process() {
  Item::process();
  // Repeated on each update of a closed ride, which is how the fleet finally goes once the last
  // passenger is out.
  if (!is_open()) close();
  if (!fleet) return;
  fleet->process();
  board_waiting_units();
}

void ItemBoatRide::board_waiting_units() {
  ItemHooks& hooks = item_hooks();
  const auto waiting = [&](Unit& u) {
    return hooks.unit_task_step(u) == STEP_WAITING && hooks.unit_task_item(u) == item_id;
  };
  for (int i = 1; i <= units_inside() && fleet; ++i) {
    Unit* unit = unit_array.get(unit_inside(i));
    if (!unit) continue;
    if (UnitVisitor* visitor = unit->as_visitor()) {
      // Visitors board as a party through their leader, so the other members are passed over. One
      // member missing or not yet waiting holds everyone back: three of four waiting is not
      // enough. Units that are not visitors board singly.
      if (!visitor->is_party_leader()) continue;
      const std::vector<std::int16_t> members = visitor->party_members();
      bool all = true;
      for (std::int16_t id : members) {
        Unit* m = unit_array.get(id);
        all = all && m && waiting(*m);
      }
      if (all) fleet->board(*unit);
    } else if (waiting(*unit)) {
      fleet->board(*unit);
    }
  }
}
