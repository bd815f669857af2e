// The panther: its snow reaction and its eleven task kinds.
#include "engine/core/util.h"
#include "game/animals/species/panther_task.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/objects/game_object.h"

std::int32_t UnitPanther::handle_event(std::int32_t code, std::va_list args) {
  if (code != GO_EVENT_START_SNOW) return UnitAnimal::handle_event(code, args);
  // Refused, the event is not taken and the base is not asked either.
  return species_step::start_if_allowed(*this, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, SHELTER_WHILE_RAIN_OR_SNOW);
}

void register_panther_tasks() {
  register_panther_rest_tasks();
  register_panther_pair_tasks();
  register_panther_toy_tasks();
}
