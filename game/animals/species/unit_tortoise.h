#pragma once
// The giant tortoise's species class: it moves its neck, opens its mouth,
// shouts at another tortoise, lies down, pulls back into its shell, and
// sleeps in its shelter, else in mud, else where it stands. No own fields:
// it saves the animal's state; it keeps the animal's event handling.
//
// tortoise_tasks.cpp: its tasks 309 to 314.
#include <cstdint>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_GTORTOISE_MOVE_NECK = 309, UNIT_TASK_GTORTOISE_SLEEP = 310,
                              UNIT_TASK_GTORTOISE_OPEN_MOUTH = 311, UNIT_TASK_GTORTOISE_OPEN_MOUTH_AT_OTHER = 312,
                              UNIT_TASK_GTORTOISE_LIE_DOWN = 313, UNIT_TASK_GTORTOISE_PULL_BACK_TO_SHELL = 314;
// The tortoise's step codes.
inline constexpr std::int32_t TORTOISE_FIRST_STEP = 1004, TORTOISE_LAST_STEP = 1016;
// Steps of its sleep (1005-1009).
inline constexpr std::int32_t STEP_GTORTOISE_SLEEP_START = 1005, STEP_GTORTOISE_SLEEP_SHELTER = 1006,
                              STEP_GTORTOISE_SLEEP_MUD = 1007, STEP_GTORTOISE_SLEEP_SLEEP = 1008,
                              STEP_GTORTOISE_SLEEP_DONE = 1009;

class UnitTortoise : public UnitAnimal {
 public:
  UnitTortoise* as_tortoise() override { return this; }
};

// The tortoise's tasks replace their placeholders; run by register_species_tasks.
void register_tortoise_tasks();
