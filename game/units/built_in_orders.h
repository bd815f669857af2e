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

// --- animals (built_in_orders_animal.cpp) ---
// The place orders' begin: face the use point's direction.
void begin_place_order(Unit& unit, BuiltInOrder& record);
// "UNIT_ORDER_SLEEP" and "UNIT_ORDER_SLEEP_ON_TREE": down, sleeping while
// sleepy, up; a leopard or panther holding a use point sleeps on its tree.
void begin_sleep_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_sleep_order(Unit& unit);
// "UNIT_ORDER_BEING_TRANQUILIZED": the collapse (DIE).
void begin_tranquilized_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_tranquilized_order(Unit& unit);
// The lying and resting orders: down, idle with extras until the parameter's
// milliseconds have passed since the start, up.
void begin_lie_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_lie_order(Unit& unit);
// The cat rocks and the sun rock: climb on, rest for the parameter's time
// from the first action's end, jump off forward.
std::int32_t step_rock_order(Unit& unit);
// The komodo dragon's rock, sun-bathing rock and hollow log.
std::int32_t step_dragon_place_order(Unit& unit);

// --- people at work (built_in_orders_staff.cpp) ---
void begin_add_food_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_add_food_order(Unit& unit);
std::int32_t step_add_food_to_shelter_order(Unit& unit);
void begin_carry_gun_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_carry_gun_order(Unit& unit);
void begin_uncarry_gun_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_uncarry_gun_order(Unit& unit);
void begin_carry_car_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_carry_car_order(Unit& unit);
void begin_uncarry_car_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_uncarry_car_order(Unit& unit);
void begin_tranquilize_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_tranquilize_order(Unit& unit);
void begin_repair_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_repair_order(Unit& unit);
// PICK_UP_C, WASH_RUBBISH and WASH_ROAD sweep; PICK_UP_RUBBISH picks up.
void begin_sweep_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_pick_up_c_order(Unit& unit);
std::int32_t step_wash_rubbish_order(Unit& unit);
std::int32_t step_wash_road_order(Unit& unit);
void begin_pick_up_rubbish_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_pick_up_rubbish_order(Unit& unit);

// --- visitors (built_in_orders_visitor.cpp) ---
std::int32_t step_visitor_sit_order(Unit& unit);
void begin_see_animal_order(Unit& unit, BuiltInOrder& record);
std::int32_t step_see_animal_order(Unit& unit);
std::int32_t step_visitor_steal_order(Unit& unit);
