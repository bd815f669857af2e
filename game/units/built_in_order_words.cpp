/*
 * Shared building blocks for order steps. A step runs when an action has completed, so the unit's
 * action code names what has just ended, and each helper either tests that code or sets the next
 * action. arrive() combines them into the common walk, turn and arrive sequence, and the time and
 * wait helpers decide when a stay ends.
 */
#include "game/units/built_in_order_words.h"

#include "game/data/animation_names.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/unit_hooks.h"

namespace order_words {

std::int16_t action(const char* name) { return static_cast<std::int16_t>(action_code(name)); }

void play(Unit& unit, std::int16_t action_code) {
  unit.set_action(UnitAction::make(action_code, 0, 0, 0), 0, true, 0);
}

// The 1 is the step result for a finished order, so a step can return this call directly. Playing
// IDLE first keeps the unit from staying in the order's last action.
std::int32_t finish(Unit& unit) {
  play(unit, ACTION_IDLE);
  return 1;
}

bool turn_completed(const Unit& unit) {
  return unit.action.code == ACTION_TURN_LEFT || unit.action.code == ACTION_TURN_RIGHT;
}

ByteAngle compass(std::int32_t direction) {
  ByteAngle angle;
  angle.set_direction8(direction);
  return angle;
}

void face(Unit& unit, const BuiltInOrder& record) { unit.turn_to(compass(record.direction)); }

// Takes the target from the current action's x and z, so it must run before another action
// replaces them.
void resume_walking(Unit& unit) { unit.walk_to(unit.action.x, unit.action.z, 0); }

// Direction 6 becomes (6 + 4) % 8 = 2.
void turn_about(Unit& unit) { unit.facing = compass((unit.facing.direction8() + 4) % 8); }

std::uint32_t clock() { return unit_hooks().game_clock(); }

bool time_is_up(const BuiltInOrder& record) {
  // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  const std::uint32_t elapsed = clock() - static_cast<std::uint32_t>(record.start_time);
  // Strictly greater: a parameter of 1000 is up at 1001 ms. A parameter of -1 widens to
  // 4294967295, which no elapsed time exceeds, so that stay never times out.
  return elapsed > static_cast<std::uint32_t>(static_cast<std::int32_t>(record.parameter));
}

Item* live_item(std::int32_t id) { return id > 0 && !item_array.is_free(id) ? item_array.get(id) : nullptr; }

Unit* live_unit(std::int32_t id) { return id > 0 && !unit_array.is_free(id) ? unit_array.get(id) : nullptr; }

Item* reserved_item(Unit& unit) { return unit.use_point_count > 0 ? live_item(unit.use_points[0].item_id) : nullptr; }

void carry_new_of_kind(Unit& unit, std::int16_t kind, std::uint8_t attach_bit) {
  const ItemType* type = item_res.random_of_kind(kind);
  // If the kind has no type to offer, the unit simply carries nothing new.
  if (type) unit.carry_new_item(type->id, attach_bit, false, Vector{}, Vector{});
}

// A completed idle or walk leads to a turn toward the order's direction; the completed turn then
// either resumes the walk, while waypoints remain, or reports the arrival. A caller therefore sees
// ARRIVED only after a turn.
Arrival arrive(Unit& unit) {
  const std::int16_t done = unit.action.code;
  if (done == ACTION_IDLE || done == ACTION_WALK) {
    const BuiltInOrder* head = unit.head_built_in_order();
    if (!head) return Arrival::ENDED;
    face(unit, *head);
    return Arrival::GOING_ON;
  }
  if (turn_completed(unit)) {
    if (unit.waypoint_count == 0) return Arrival::ARRIVED;
    resume_walking(unit);
    return Arrival::GOING_ON;
  }
  return done == ACTION_WAIT ? Arrival::ENDED : Arrival::OTHER;
}

std::int32_t wait_again(BuiltInOrder& record) {
  // A negative count starts from 0, so the 100th call in a row is the one that returns 1.
  if (record.extra < 0) record.extra = 0;
  return ++record.extra >= MAX_WAIT_REPEATS ? 1 : 0;
}

}  // namespace order_words
