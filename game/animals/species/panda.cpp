// The panda's class: its saved block, its animation condition, its answer
// to the weather and its task choice.
#include <cstdarg>

#include "game/animals/species/species_steps.h"
#include "game/animals/species/unit_panda.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/objects/game_object.h"

namespace {
// Saves and restores the panda's carrying_food and idle_done, lets carried food decide the
// animation condition, answers lightning and starting snow with the shelter task, and guards when
// a new task is chosen.
constexpr std::int16_t COND_CARRYING_FOOD_WITH_MOUTH = 16;
// Offsets into the saved block, shared by writer and reader; changing one breaks blocks already
// saved.
constexpr int AT_CARRYING = 0, AT_IDLE_DONE = 1;
}  // namespace

void UnitPanda::write_own_block(std::uint8_t* out) const {
  out[AT_CARRYING] = carrying_food;
  out[AT_IDLE_DONE] = idle_done;
}

bool UnitPanda::read_own_block(const std::uint8_t* in) {
  carrying_food = in[AT_CARRYING];
  idle_done = in[AT_IDLE_DONE];
  return true;
}

std::int16_t UnitPanda::animation_condition() {
  if (carrying_food) return COND_CARRYING_FOOD_WITH_MOUTH;
  return UnitAnimal::animation_condition();
}

std::int32_t UnitPanda::handle_event(std::int32_t code, std::va_list args) {
  if (code != GO_EVENT_LIGHTNING && code != GO_EVENT_START_SNOW) return UnitAnimal::handle_event(code, args);
  return species_step::start_if_allowed(*this, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, SHELTER_WHILE_RAIN_OR_SNOW);
}

void UnitPanda::select_task() {
  if ((task_choice_frozen & 1) || task.code != 0) return;
  choose_task();
  // Cleared only after the choice, so choose_task still sees the old value; an early return leaves
  // it as it was.
  idle_done = 0;
}
