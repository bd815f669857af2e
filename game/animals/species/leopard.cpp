// The leopard's class: its saved block, its animation condition and its
// answers to the weather.
#include <cstdarg>

#include "engine/core/byte_order.h"
#include "engine/core/util.h"
#include "game/animals/species/unit_leopard.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/objects/game_object.h"

namespace {
constexpr std::int16_t COND_CARRYING_FOOD_WITH_MOUTH = 16;
constexpr int AT_RESERVED = 0, AT_CARRYING = 4;
}  // namespace

// Five bytes are laid out: a zero word at 0 to 3 and the flag at 4. read_own_block uses the same
// offset, so both must change together.
void UnitLeopard::write_own_block(std::uint8_t* out) const {
  byte_order::put_u32(out + AT_RESERVED, 0);
  out[AT_CARRYING] = carrying_food;
}

// The reserved word is not read: it carries nothing.
bool UnitLeopard::read_own_block(const std::uint8_t* in) {
  carrying_food = in[AT_CARRYING];
  return true;
}

std::int16_t UnitLeopard::animation_condition() {
  // Food in the mouth outranks whatever condition the base class would report, so this test comes
  // first.
  if (carrying_food) return COND_CARRYING_FOOD_WITH_MOUTH;
  return UnitAnimal::animation_condition();
}

std::int32_t UnitLeopard::handle_event(std::int32_t code, std::va_list args) {
  std::int32_t task = 0, argument = 0;
  if (code == GO_EVENT_LIGHTNING || code == GO_EVENT_START_RAIN) {
    task = UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER;
    argument = SHELTER_WHILE_RAIN_OR_SNOW;
  } else if (code == GO_EVENT_START_SNOW) {
    // One draw settles both the task and its argument: above SNOW_SHELTER_UP_TO it is the tree
    // with 0, otherwise the shelter.
    const bool up_a_tree = util.random_range(0, 100) > SNOW_SHELTER_UP_TO;
    task = up_a_tree ? UNIT_TASK_ANIMAL_CLIMB_TREE : UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER;
    argument = up_a_tree ? 0 : SHELTER_WHILE_RAIN_OR_SNOW;
  } else {
    return UnitAnimal::handle_event(code, args);
  }
  // A refused task gives 0 with no second choice: a leopard that may not climb is not sent to the
  // shelter instead.
  if (!can_start_task(task)) return 0;
  start_task(task, argument);
  return 1;
}
