// The general built-in orders: idling, turning, moving and chasing.
#include "game/units/built_in_orders.h"
#include "game/units/unit.h"

namespace {

void play(Unit& unit, std::int16_t action_code) {
  unit.set_action(UnitAction::make(action_code, 0, 0, 0), 0, true, 0);
}

std::int32_t finish(Unit& unit) {
  play(unit, ACTION_IDLE);
  return 1;
}

bool turn_completed(const Unit& unit) { return unit.action.code == ACTION_TURN_LEFT || unit.action.code == ACTION_TURN_RIGHT; }

ByteAngle compass(std::int32_t direction) {
  ByteAngle angle;
  angle.set_direction8(direction);
  return angle;
}

void resume_walking(Unit& unit) { unit.walk_to(unit.action.x, unit.action.z, 0); }

}  // namespace

void begin_idle_order(Unit& unit, BuiltInOrder&) { play(unit, ACTION_IDLE); }

std::int32_t step_idle_order(Unit&) { return 1; }

void begin_turn_order(Unit& unit, BuiltInOrder& record) { unit.turn_to(compass(record.parameter)); }

std::int32_t step_turn_order(Unit& unit) { return turn_completed(unit) ? finish(unit) : 1; }

void begin_move_order(Unit& unit, BuiltInOrder& record) {
  if (record.direction >= 0 && unit.facing.differs(compass(record.direction))) {
    unit.turn_to(compass(record.direction));
  } else {
    play(unit, ACTION_IDLE);
  }
}

std::int32_t step_move_order(Unit& unit) {
  const std::int16_t done = unit.action.code;
  if (done == ACTION_IDLE || done == ACTION_WALK || done == ACTION_WAIT) {
    BuiltInOrder* head = unit.head_built_in_order();
    if (!head) return 1;
    begin_move_order(unit, *head);
    return unit.action.code == ACTION_IDLE ? 1 : 0;
  }
  if (turn_completed(unit)) {
    if (unit.waypoint_count == 0) return finish(unit);
    resume_walking(unit);
    return 0;
  }
  return 1;
}

void begin_chase_order(Unit& unit, BuiltInOrder&) { unit.walk_to(0, 0, 0); }

std::int32_t step_chase_order(Unit& unit) {
  if (!turn_completed(unit)) return 1;
  unit.walk_to(0, 0, 0);
  return 0;
}

void begin_pending_order(Unit&, BuiltInOrder&) {}

std::int32_t step_pending_order(Unit&) { return 1; }
