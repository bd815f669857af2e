// The general built-in orders: idling, turning, moving and chasing.
#include "game/units/built_in_order_words.h"
#include "game/units/built_in_orders.h"
#include "game/units/unit.h"

using order_words::compass;
using order_words::finish;
using order_words::play;
using order_words::resume_walking;
using order_words::turn_completed;

// Runs orders as begin and step pairs: begin starts a turn, walk or action, and step reads the
// unit's state to choose what follows. A step returns 0 once it has set something new going, 1
// when it has nothing to add, and finish's result at the end.
void begin_idle_order(Unit& unit, BuiltInOrder&) { play(unit, ACTION_IDLE); }

std::int32_t step_idle_order(Unit&) { return 1; }

void begin_turn_order(Unit& unit, BuiltInOrder& record) { unit.turn_to(compass(record.parameter)); }

std::int32_t step_turn_order(Unit& unit) { return turn_completed(unit) ? finish(unit) : 1; }

void begin_move_order(Unit& unit, BuiltInOrder& record) {
  // A negative direction asks for no facing, so the unit just plays ACTION_IDLE, as it does when
  // it already faces the right way.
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
    // A completed turn ends the order only when no waypoints remain.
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
