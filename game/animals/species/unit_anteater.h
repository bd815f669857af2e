#pragma once
// The anteater's species class: a mother carries her baby on her back and
// licks it; every anteater climbs the rocks and uses the scratching posts
// of its cage. anteater.cpp: the class; anteater_tasks.cpp: the tasks.
#include <cstdint>

#include "game/animals/animal_riding.h"

class UnitAnteater : public UnitRidingAnimal {
 public:
  // The task rules' anteater variables.
  static constexpr std::uint16_t VAR_RIDING_ADULT = 71, VAR_CARRYING_BABY = 72, VAR_CARRYING_TIME = 73;

  // The item kinds it looks for in its cage.
  static constexpr std::int16_t ROCK_KIND = 40, SCRATCHING_POST_KIND = 140;

  UnitAnteater() : UnitRidingAnimal(RIDER_ANTEATER) {}
  UnitAnteater* as_anteater() override { return this; }
  float species_value(std::uint16_t code) override;
};

// The anteater's task codes.
inline constexpr std::int32_t UNIT_TASK_ANTEATER_CLIMB_ROCK = 33, UNIT_TASK_ANTEATER_USE_SCRATCHING_POST = 34,
                              UNIT_TASK_ANTEATER_LICK_CHILD_ADULT = 35, UNIT_TASK_ANTEATER_LICK_CHILD_BABY = 36,
                              UNIT_TASK_ANTEATER_LOAD_CHILD_ADULT = 37, UNIT_TASK_ANTEATER_LOAD_CHILD_BABY = 38,
                              UNIT_TASK_ANTEATER_UNLOAD_CHILD_ADULT = 39, UNIT_TASK_ANTEATER_UNLOAD_CHILD_BABY = 40;

// The anteater's tasks replace their placeholders; run by register_species_tasks.
void register_anteater_tasks();
