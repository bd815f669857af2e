#pragma once
// How long an animal of a subspecies has to find food, from the kit's
// numbers as the game reads them: the hunger at which it looks for food
// ([TASK] EAT), the hunger at which its rules let it die of hunger, and the
// hunger per game minute its FED_PER_DAY gives it. The game data must be
// loaded.
#include <gtest/gtest.h>

#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/units/task_res.h"
#include "game/units/task_settings.h"

// Game hours from looking for food to the death rule; 0 with a failure
// when the subspecies or its rule is missing.
inline float hours_from_looking_for_food_to_starving(const char* code) {
  constexpr std::int32_t DIE_TOO_HUNGRY = 15;
  const std::int16_t s = species_res.find_subspecies(code);
  const AnimalTaskRuleList* rules = s > 0 ? task_res.species_rules(s) : nullptr;
  const AnimalTaskRule* death = rules ? rules->find_rule(DIE_TOO_HUNGRY) : nullptr;
  const float per_minute = s > 0 ? species_res.subspecies(s).feeding_rate : 0.0f;
  if (!death || !death->frequency || !(per_minute > 0.0f)) {
    ADD_FAILURE() << code << ": no subspecies, death rule or hunger rate";
    return 0.0f;
  }
  UnitAnimal animal;
  animal.type = s;
  // Hunger stops at 100: a rule that never fires there never starves it.
  float fatal = task_start_eat_level;
  for (; fatal <= 100.0f; fatal += 0.5f) {
    animal.hungry_level = fatal;
    if (death->frequency->evaluate_for(&animal) > 0.0f) break;
  }
  return (fatal - task_start_eat_level) / per_minute / 60.0f;
}
