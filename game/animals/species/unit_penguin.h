#pragma once
// The penguin's species class: it swims deeper than the other animals wade,
// slides and lies on its belly on ice, grooms its flippers, looks and runs
// around with the penguins of its exhibit behind the eldest, idles in a
// group, asks another penguin for food and plays on a polar bear rock. No
// own fields: it saves the animal's state.
//
// penguin.cpp: the class (height, look, the eldest) and the steps its tasks
// share; penguin_tasks_group.cpp: looking, running and idling together;
// penguin_tasks_ice.cpp: lying and sliding on ice; penguin_tasks_acts.cpp:
// grooming, the rock and asking for food.
#include <cstdint>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_PENGUIN_PLAY_POLAR_BEAR_ROCK = 268,
                              UNIT_TASK_PENGUIN_LICK_FLIPPER = 269, UNIT_TASK_PENGUIN_LOOK_AROUND = 270,
                              UNIT_TASK_PENGUIN_GROUP_LOOK_AROUND = 271, UNIT_TASK_PENGUIN_RUN_AROUND = 272,
                              UNIT_TASK_PENGUIN_GROUP_RUN_AROUND = 273, UNIT_TASK_PENGUIN_SWING_HEAD = 274,
                              UNIT_TASK_PENGUIN_SWING_FLIPPER = 275, UNIT_TASK_PENGUIN_LIE_ON_ICE = 276,
                              UNIT_TASK_PENGUIN_SLIDE = 277, UNIT_TASK_PENGUIN_BEGIN_ASKED_FOR_FEED = 278,
                              UNIT_TASK_PENGUIN_ASK_FOR_FEED = 279, UNIT_TASK_PENGUIN_IDLE_IN_GROUP = 280;
// The penguin's step codes.
inline constexpr std::int32_t PENGUIN_FIRST_STEP = 874, PENGUIN_LAST_STEP = 913;
// The slide's own steps, during which it shows COND_PENGUIN_SLIDE.
inline constexpr std::int32_t STEP_PENGUIN_SLIDE = 897, STEP_PENGUIN_SLIDE_TURN = 898;

class UnitPenguin : public UnitAnimal {
 public:
  // At or below this height it swims: the water line (-16) less 7.
  static constexpr float SWIM_DEPTH = -23.0f;
  // Below the water line its thirst is gone; at or above it is dry ground.
  static constexpr float WATER_LINE = -16.0f;

  // Sliding on its belly, then swimming below its swim depth, then the animal's.
  std::int16_t animation_condition() override;
  // The ground's height; in the water its thirst goes, and crossing its swim
  // depth switches the animation between walking and swimming at once.
  void recalc_z() override;
  // "is_leader": it is the eldest of its exhibit.
  float species_value(std::uint16_t code) override;
  UnitPenguin* as_penguin() override { return this; }

  // The penguin of its cage born first (of equal birth days, the one nearer
  // the end of the cage's list); itself outside a cage.
  UnitPenguin* group_eldest();
};

// The penguin's tasks replace their placeholders; run by register_species_tasks.
void register_penguin_tasks();
