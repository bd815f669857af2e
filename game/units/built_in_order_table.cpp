/*
 * Maps order codes to names, functions and flags through one constant table. A row's position is
 * its code: the first row is code 1, so the lookups subtract 1 and code 0 is free to mean no
 * order. Moving or inserting a row renumbers the ones after it, which breaks the ORDER_ constants
 * and the code numbers written in the animals' action tables. The name search and the flag tests
 * both rest on this numbering.
 */
#include "game/units/built_in_order_table.h"

#include "engine/core/util.h"
#include "game/units/built_in_orders.h"
#include "game/units/order_record.h"

namespace {

// clang-format off
const BuiltInOrderRow rows[BUILT_IN_ORDER_COUNT] = {
    {"UNIT_ORDER_IDLE", begin_idle_order, step_idle_order, 8},
    {"UNIT_ORDER_TURN", begin_turn_order, step_turn_order, 8},
    {"UNIT_ORDER_MOVE", begin_move_order, step_move_order, 9},
    {"UNIT_ORDER_SLEEP", begin_sleep_order, step_sleep_order, 0},
    {"UNIT_ORDER_SLEEP_ON_TREE", begin_sleep_order, step_sleep_order, 5},
    {"UNIT_ORDER_BEING_TRANQUILIZED", begin_tranquilized_order, step_tranquilized_order, 8},
    {"UNIT_ORDER_LION_LIE_DOWN", begin_lie_order, step_lie_order, 8},
    {"UNIT_ORDER_LION_LIE_ON_CAT_ROCK", begin_place_order, step_rock_order, 5},
    {"UNIT_ORDER_LEOPARD_LIE_ON_CAT_ROCK", begin_place_order, step_rock_order, 5},
    {"UNIT_ORDER_PUMA_LIE_ON_CAT_ROCK", begin_place_order, step_rock_order, 5},
    {"UNIT_ORDER_CHEETAH_LIE_ON_CAT_ROCK", begin_place_order, step_rock_order, 5},
    {"UNIT_ORDER_PANTHER_LIE_ON_CAT_ROCK", begin_place_order, step_rock_order, 5},
    {"UNIT_ORDER_TIGER_LIE_DOWN", begin_lie_order, step_lie_order, 8},
    {"UNIT_ORDER_HIPPO_LIE_DOWN", begin_lie_order, step_lie_order, 8},
    {"UNIT_ORDER_HIPPO_LIE_ON_SUN_ROCK", begin_place_order, step_rock_order, 5},
    {"UNIT_ORDER_GORILLA_SIT", begin_lie_order, step_lie_order, 8},
    {"UNIT_ORDER_CHASING", begin_chase_order, step_chase_order, 8},
    {"UNIT_ORDER_CHASED", begin_chase_order, step_chase_order, 8},
    {"UNIT_ORDER_ADD_FOOD", begin_add_food_order, step_add_food_order, 8},
    {"UNIT_ORDER_ADD_FOOD_TO_SHELTER", begin_place_order, step_add_food_to_shelter_order, 13},
    {"UNIT_ORDER_CARRY_GUN", begin_carry_gun_order, step_carry_gun_order, 0},
    {"UNIT_ORDER_CARRY_CAR", begin_carry_car_order, step_carry_car_order, 0},
    {"UNIT_ORDER_UNCARRY_GUN", begin_uncarry_gun_order, step_uncarry_gun_order, 0},
    {"UNIT_ORDER_UNCARRY_CAR", begin_uncarry_car_order, step_uncarry_car_order, 0},
    {"UNIT_ORDER_TRANQUILIZE_ANIMAL", begin_tranquilize_order, step_tranquilize_order, 0},
    {"UNIT_ORDER_PICK_UP_C", begin_sweep_order, step_pick_up_c_order, 8},
    {"UNIT_ORDER_REPAIR_ITEM", begin_repair_order, step_repair_order, 8},
    {"UNIT_ORDER_PICK_UP_RUBBISH", begin_pick_up_rubbish_order, step_pick_up_rubbish_order, 8},
    {"UNIT_ORDER_WASH_RUBBISH", begin_sweep_order, step_wash_rubbish_order, 8},
    {"UNIT_ORDER_WASH_ROAD", begin_sweep_order, step_wash_road_order, 8},
    {"UNIT_ORDER_VISITOR_SIT", begin_place_order, step_visitor_sit_order, 13},
    {"UNIT_ORDER_SEE_ANIMAL", begin_see_animal_order, step_see_animal_order, 8},
    {"UNIT_ORDER_VISITOR_STEAL", begin_place_order, step_visitor_steal_order, 13},
    {"UNIT_ORDER_DEER_LIE", begin_lie_order, step_lie_order, 8},
    {"UNIT_ORDER_CAMEL_LIE", begin_lie_order, step_lie_order, 8},
    {"UNIT_ORDER_KDRAGON_LIE", begin_lie_order, step_lie_order, 8},
    {"UNIT_ORDER_KDRAGON_HEAD_ON_ROCK", begin_place_order, step_dragon_place_order, 13},
    {"UNIT_ORDER_KDRAGON_CLIMB_ROCK", begin_place_order, step_dragon_place_order, 13},
    {"UNIT_ORDER_KDRAGON_CLIMB_SB_ROCK", begin_place_order, step_dragon_place_order, 13},
    {"UNIT_ORDER_KDRAGON_CLIMB_HOLLOW_LOG", begin_place_order, step_dragon_place_order, 13},
};
// clang-format on

bool has_flag(const BuiltInOrder& record, std::uint8_t bit) {
  // The flags add up as bits: 5 is place and use point, 9 is place and interruptible, 13 is all
  // three. A code outside the table has no row and so no flag.
  const BuiltInOrderRow* row = built_in_order_row(record.code);
  return row && (row->flags & bit) != 0;
}

}  // namespace

// The range test comes before the subtraction, so code 0 gives null instead of reading the entry
// before the table. Code 3 reads rows[2], the move order.
const BuiltInOrderRow* built_in_order_row(std::int32_t code) {
  return code >= 1 && code <= BUILT_IN_ORDER_COUNT ? &rows[code - 1] : nullptr;
}

// A linear search over the whole names; "unit_order_move" gives 3. A null name gives 0, the same
// as an unknown one, and built_in_order_row() turns that 0 into null.
std::int16_t built_in_order_code(const char* name) {
  if (!name) return 0;
  for (std::int16_t code = 1; code <= BUILT_IN_ORDER_COUNT; ++code)
    if (Util::equals_ignore_case(rows[code - 1].name, name)) return code;
  return 0;
}

// True for the rows with 5, 9 or 13, so the move order has a place to walk to while the lying
// orders with 8 start where the animal is.
bool built_in_order_flag_1(const BuiltInOrder& record) { return has_flag(record, BUILT_IN_HAS_PLACE); }
bool built_in_order_flag_2(const BuiltInOrder& record) { return has_flag(record, BUILT_IN_NO_WALK); }
// Set in the rows with 5 or 13. The move order's 9 lacks it: its place is not a reserved use
// point.
bool built_in_order_flag_4(const BuiltInOrder& record) { return has_flag(record, BUILT_IN_USE_POINT); }
// The rock orders and sleeping on a tree have 5 and so lack this bit, unlike the dragon's places
// with 13.
bool built_in_order_flag_8(const BuiltInOrder& record) { return has_flag(record, BUILT_IN_INTERRUPTIBLE); }
