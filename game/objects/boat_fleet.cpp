/*
 * Runs the boats of a boat ride, from loading their constants to seating riders, sailing the route
 * and unloading. BoatFleet::init derives the mooring point from the ride's rectangle and
 * direction, then creates the boats; board fills moored boats, and each Boat::process may depart,
 * move and, once home again, unload. Boats share the fleet's last departure time, which keeps a
 * gap between them. The constants must be loaded before a fleet is set up, because each boat takes
 * its seat count from them.
 */
#include "game/objects/boat_fleet.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/data/game_play_res.h"
#include "game/data/model_res.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_hooks.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/people/unit_visitor.h"

BoatConstants boat_constants;

namespace {

constexpr float CELL = 32.0f;
constexpr float FULL_TURN = 6.2831855f;
constexpr float MAX_STEP = 128.0f;
constexpr float WATER_DEPTH = 16.0f;  // the boats float at the water level, -16
constexpr float PHASE_WRAP = 360.0f;

}  // namespace

void boat_constants_load() {
  const GamePlayRes& g = game_play_res;
  BoatConstants& c = boat_constants;
  c.default_admission = g.get_float("BOAT", "DefAdmi$");
  c.max_admission = g.get_float("BOAT", "MaxAdmi$");
  c.min_admission = g.get_float("BOAT", "MinAdmi$");
  c.admission_step = g.get_float("BOAT", "StpAdmi$");
  c.speed = g.get_float("BOAT", "Speed");
  c.departure_gap = g.get_float("BOAT", "SBoatSep");
  // More seats than a boat has places for would seat riders nowhere.
  c.small_seats = std::clamp(static_cast<std::int32_t>(g.get_float("BOAT", "SmalBoat")), 0, SMALL_BOAT_SEATS);
  c.big_seats = std::clamp(static_cast<std::int32_t>(g.get_float("BOAT", "BigBoat")), 0, BIG_BOAT_SEATS);
  c.visitor_max_wait = g.get_float("BOAT", "VisMxWBT");
  c.visitor_max_other = g.get_float("BOAT", "VisMxOBT");
  c.bob_height = g.get_float("BOAT", "MaxZ");
  c.bob_step = g.get_float("BOAT", "ZStep");
  c.max_turn = g.get_float("BOAT", "MaxHStep");
  c.min_turn = g.get_float("BOAT", "MinHStep");
  c.max_turn_change = g.get_float("BOAT", "MaxHInc");
  c.min_turn_change = g.get_float("BOAT", "MinHInc");
  c.max_boats = static_cast<float>(g.get_int("BOAT", "MaxBoat"));
  static const char* const SMALL[SMALL_BOAT_SEATS][2] = {{"SeatS0xy", "SeatS0hv"}, {"SeatS1xy", "SeatS1hv"}};
  static const char* const BIG[BIG_BOAT_SEATS][2] = {
      {"SeatB0xy", "SeatB0hv"}, {"SeatB1xy", "SeatB1hv"}, {"SeatB2xy", "SeatB2hv"}, {"SeatB3xy", "SeatB3hv"}};
  for (int i = 0; i < SMALL_BOAT_SEATS; ++i) {
    c.small_offset[i] = g.get_vector("BOAT", SMALL[i][0]);
    c.small_angles[i] = g.get_vector("BOAT", SMALL[i][1]);
  }
  for (int i = 0; i < BIG_BOAT_SEATS; ++i) {
    c.big_offset[i] = g.get_vector("BOAT", BIG[i][0]);
    c.big_angles[i] = g.get_vector("BOAT", BIG[i][1]);
  }
  c.animal_forward = g.get_float("BOAT", "SeatAEXO");
  c.animal_rise = g.get_float("BOAT", "SeatAEZO");
}

// ---- a boat ----

Zoo* Boat::zoo() { return fleet && fleet->ride ? fleet->ride->zoo() : nullptr; }

void Boat::init(BoatFleet& owner_fleet, std::uint8_t boat_size, std::uint8_t number) {
  GameObject::init();
  fleet = &owner_fleet;
  size = boat_size;
  model_number = number;
  char name[40];
  // Number 2 with a small boat gives BOAT02_SMALL.
  std::snprintf(name, sizeof name, "BOAT0%d_%s", number, size == SMALL ? "SMALL" : "BIG");
  model = model_res.find(name, 0);
  if (model == 0) model = model_res.find(name, 1);
  const int count = size == SMALL ? boat_constants.small_seats : boat_constants.big_seats;
  seats.assign(static_cast<std::size_t>(count), Seat{});
  // Copies the mooring point, so the fleet has to set home before it creates boats.
  position = owner_fleet.home;
}

void Boat::release() {
  seats.clear();
  release_visuals();
}

// Looks up the rider in seat n, counted from 1, and checks it afresh each time. The unit must
// still exist, carry the stamp noted at seating, and be in the riding step of this very ride. A
// seat that fails is emptied here, so a mere query can change the boat and callers need no
// clean-up of their own.
Unit* Boat::passenger(int n) {
  if (n < 1 || n > seat_count()) return nullptr;
  Seat& s = seats[static_cast<std::size_t>(n - 1)];
  if (s.unit == 0) return nullptr;
  Unit* unit = unit_array.get(s.unit);
  ItemHooks& hooks = item_hooks();
  const bool valid = unit && fleet && fleet->ride && hooks.unit_stamp(*unit) == s.stamp &&
                     hooks.unit_task_step(*unit) == ItemBoatRide::STEP_RIDING &&
                     hooks.unit_task_item(*unit) == fleet->ride->item_id;
  if (valid) return unit;
  s = Seat{};
  return nullptr;
}

int Boat::free_seats() {
  int n = 0;
  for (int i = 1; i <= seat_count(); ++i) n += passenger(i) ? 0 : 1;
  return n;
}

// Seat number 0 asks for the first free seat; if the boat is full, n stays 0 and nothing happens.
// An explicit number replaces whoever sits there. The next passenger() call empties the seat again
// unless the unit is in the riding step by then, so callers finish its waiting step right after
// this.
void Boat::seat(Unit& unit, int n) {
  if (n == 0)
    for (int i = 1; i <= seat_count() && n == 0; ++i)
      if (!passenger(i)) n = i;
  if (n < 1 || n > seat_count()) return;
  seats[static_cast<std::size_t>(n - 1)] = Seat{unit.id, item_hooks().unit_stamp(unit)};
  const BoatConstants& c = boat_constants;
  const int place = std::min(n, size == SMALL ? SMALL_BOAT_SEATS : BIG_BOAT_SEATS) - 1;
  Vector offset = size == SMALL ? c.small_offset[place] : c.big_offset[place];
  const Vector angles = size == SMALL ? c.small_angles[place] : c.big_angles[place];
  // Animals are shifted along the direction the seat faces: at angle 0 the whole animal_forward
  // goes to x and none to y.
  if (unit.as_animal()) {
    offset.x += std::cos(angles.x) * c.animal_forward;
    offset.y += std::sin(angles.x) * c.animal_forward;
    offset.z += c.animal_rise;
  }
  unit.attach_to_owner(this, 0, offset, angles);
}

void Boat::unload() {
  for (int i = 1; i <= seat_count(); ++i) {
    Unit* unit = passenger(i);
    if (!unit) continue;
    // The seat is emptied before the calls below, so during them the unit no longer counts as a
    // passenger.
    seats[static_cast<std::size_t>(i - 1)] = Seat{};
    unit->remove_from_scene(false);
    unit->attach_to_owner(nullptr, 0, Vector{}, Vector{});
    item_hooks().unit_step_done(*unit, true);
  }
}

void Boat::process() {
  if (!fleet) return;
  // A boat already out can pass this test as well; depart then returns without touching the
  // departure time. A boat that leaves here also makes its first move in the same call.
  if (occupied_seats() >= 1 && item_hooks().minutes_since(fleet->last_departure) >= boat_constants.departure_gap)
    depart();
  if (on_trip && move()) {
    unload();
    on_trip = 0;
  }
}

void Boat::depart() {
  if (on_trip || !fleet || !fleet->ride) return;
  const ItemBoatRide& ride = *fleet->ride;
  // With 10 points a forward trip starts at index 0 and a backward one at 9. An empty route gives
  // 0 or -1, both out of range, so the target is home and the trip can end on the next move.
  route_index = static_cast<std::int16_t>(ride.runs_backwards() ? ride.route_count() - 1 : 0);
  if (route_index >= 0 && route_index < ride.route_count()) {
    const BoatRoutePoint& p = ride.route_point(route_index);
    target.x = p.x * CELL, target.y = p.y * CELL;
  } else {
    target = fleet->home;
  }
  // Starting at one of the limits makes the first move draw a fresh turn change.
  turn_rate = util.random(2) ? boat_constants.max_turn : boat_constants.min_turn;
  fleet->last_departure = item_hooks().calendar_time();
  on_trip = 1;
}

// Advances the boat by one update and returns true only when it has arrived home. Position follows
// a straight line to the target; heading is worked out separately and does not steer.
bool Boat::move() {
  if (!fleet || !fleet->ride) return false;
  const ItemBoatRide& ride = *fleet->ride;
  const BoatConstants& c = boat_constants;
  const float t = static_cast<float>(app.game_elapsed_ms);
  // The cap bounds the jump after a long frame: 1000 ms at a speed of 0.2 would be 200 units and
  // becomes 128.
  const float step = std::clamp(t * c.speed, 0.0f, MAX_STEP);
  // The window grows with the step, so a fast boat cannot jump over its target. With a step of 0
  // it is empty, and no target counts as reached.
  const auto reached = [step](float at, float goal) { return goal - step <= at && at < goal + step; };
  if (reached(position.x, target.x) && reached(position.y, target.y)) {
    position.x = target.x, position.y = target.y;
    route_index = static_cast<std::int16_t>(route_index + (ride.runs_backwards() ? -1 : 1));
    // Exact comparison works because the position was just set from the target, which on the last
    // leg is a copy of home. A route point lying exactly on home would end the trip too.
    if (position.x == fleet->home.x && position.y == fleet->home.y) return true;
    // After the last of 10 points the index is 10 forwards or -1 backwards, and the boat heads
    // home.
    if (route_index < 0 || route_index >= ride.route_count()) {
      target = fleet->home;
    } else {
      const BoatRoutePoint& p = ride.route_point(route_index);
      target.x = p.x * CELL, target.y = p.y * CELL;
    }
  }
  const float dx = target.x - position.x, dy = target.y - position.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // At zero distance there is no direction and the division must be skipped. Otherwise the step is
  // shared out by proportion: 30 and 40 away with a step of 10 moves the boat by 6 and 8.
  if (length > 0.0f) position.x += step * dx / length, position.y += step * dy / length;

  bob_phase += t * c.bob_step;
  if (bob_phase >= PHASE_WRAP) bob_phase -= PHASE_WRAP;
  position.z = std::sin(bob_phase) * c.bob_height * CELL - WATER_DEPTH;

  // Between the limits the last change is kept, so the turn rate drifts steadily one way. At
  // either limit a new amount is drawn, negated at the upper one to send the rate back down.
  if (turn_rate >= c.max_turn || turn_rate <= c.min_turn) {
    turn_change = util.random_float_range(c.min_turn_change, c.max_turn_change);
    if (turn_rate >= c.max_turn) turn_change = -turn_change;
  }
  turn_rate += turn_change;
  heading += t * turn_rate;
  if (heading >= FULL_TURN)
    heading = 0.0f;
  else if (heading < 0.0f)
    heading = FULL_TURN;
  return false;
}

// ---- the fleet ----

void BoatFleet::init(ItemBoatRide& owner, bool backwards_copy, int small, int big, std::uint8_t model_number) {
  // Drops the boats of an earlier set-up, so calling init again does not add to them.
  release();
  ride = &owner;
  backwards = backwards_copy ? 1 : 0;
  const int x1 = owner.x1, y1 = owner.z1, x2 = owner.x2, y2 = owner.z2;
  // The two differ by one because x2 and y2 name the last cell itself; either way home lies the
  // piece size less one cell in from the outer edge.
  const int near = BOAT_TRACK_PIECE_SIZE - 1, far = BOAT_TRACK_PIECE_SIZE - 2;
  switch (owner.direction) {
    // Centres home across the ride: x from 10 to 13 gives cell 12, which is 384 units.
    case 0: home = {float((x1 + x2 + 1) / 2) * CELL, float(y1 + near) * CELL, 0.0f}; break;
    case 2: home = {float(x2 - far) * CELL, float((y1 + y2 + 1) / 2) * CELL, 0.0f}; break;
    case 4: home = {float((x1 + x2 + 1) / 2) * CELL, float(y2 - far) * CELL, 0.0f}; break;
    case 6: home = {float(x1 + near) * CELL, float((y1 + y2 + 1) / 2) * CELL, 0.0f}; break;
    default: home = {}; break;
  }
  // Small boats come first in the list, and boarding tries boats in that order.
  for (int i = 1; i <= small + big; ++i) {
    auto boat = std::make_unique<Boat>();
    boat->init(*this, i <= small ? Boat::SMALL : Boat::BIG, model_number);
    boats.push_back(std::move(boat));
  }
}

void BoatFleet::release() {
  for (auto& boat : boats) boat->release();
  boats.clear();
}

void BoatFleet::process() {
  for (auto& boat : boats) boat->process();
}

Boat* BoatFleet::boat_of_passenger(Unit& unit) {
  for (auto& boat : boats)
    for (int i = 1; i <= boat->seat_count(); ++i)
      if (boat->passenger(i) == &unit) return boat.get();
  return nullptr;
}

int BoatFleet::rider_count() {
  int n = 0;
  for (auto& boat : boats) n += boat->occupied_seats();
  return n;
}

// Visitors board as a party, other units alone in the first moored boat with a free seat. When
// none has room the unit's step is not finished, so it is left as it was.
void BoatFleet::board(Unit& unit) {
  if (unit.as_visitor()) {
    seat_party(unit);
    return;
  }
  for (auto& boat : boats)
    if (!boat->on_trip && boat->free_seats() >= 1) {
      boat->seat(unit, 0);
      item_hooks().unit_step_done(unit, true);
      return;
    }
}

// Seats a whole party in the first moored boat that can hold it, and splits it only when no boat
// can. Members left over once the boats are full keep their present step.
void BoatFleet::seat_party(Unit& leader) {
  ItemHooks& hooks = item_hooks();
  UnitVisitor* visitor = leader.as_visitor();
  // A leader that is not a visitor is treated as a party of one.
  const std::vector<std::int16_t> members = visitor ? visitor->party_members() : std::vector<std::int16_t>{leader.id};
  const int size = static_cast<int>(members.size());
  // Only the split path passes over members who are not waiting; a party that fits one boat is
  // seated whatever step its members are in.
  const auto seat_member = [&](Boat& boat, std::int16_t id, bool only_waiting) {
    Unit* m = unit_array.get(id);
    if (!m || (only_waiting && hooks.unit_task_step(*m) != ItemBoatRide::STEP_WAITING)) return;
    boat.seat(*m, 0);
    hooks.unit_step_done(*m, true);
  };
  for (auto& boat : boats)
    if (!boat->on_trip && boat->free_seats() >= size) {
      for (std::int16_t id : members) seat_member(*boat, id, false);
      return;
    }
  // Split: each boat takes as many of the next members as it has free seats.
  int next = 0;
  for (auto& boat : boats) {
    if (next >= size) break;
    if (boat->on_trip) continue;
    // A party of 5 with 2 and 4 seats free puts 2 in the first boat and 3 in the second. A member
    // passed over still uses up its share of take.
    const int take = std::min(boat->free_seats(), size - next);
    for (int k = 0; k < take; ++k) seat_member(*boat, members[static_cast<std::size_t>(next + k)], true);
    next += take;
  }
}
