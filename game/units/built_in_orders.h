#pragma once
// The begin and step functions of the built-in order rows (see
// built_in_order_table.h for their contract).
#include <cstdint>

class Unit;
struct BuiltInOrder;

// "UNIT_ORDER_IDLE": plays IDLE, finished when that completes.
void begin_idle_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_idle_order(Unit& unit);
// "UNIT_ORDER_TURN": turns to the compass direction in the parameter.
void begin_turn_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_turn_order(Unit& unit);
// "UNIT_ORDER_MOVE": after the walk to its place, faces the record's
// direction (when not -1) and finishes standing idle.
void begin_move_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_move_order(Unit& unit);
// "UNIT_ORDER_CHASING" and "UNIT_ORDER_CHASED": a WALK driven by the chase
// step, finished by the catch, failed by the chase step.
void begin_chase_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_chase_order(Unit& unit);
// The rows whose routines come with the animal and staff behaviours: begin
// changes nothing and the first step ends the order as done.
void begin_pending_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_pending_order(Unit& unit);
