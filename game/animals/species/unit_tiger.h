#pragma once
// The tiger's species class: it lies down on dry ground, a mother suckles
// her cub, and two tigers play-fight. No own fields: it saves the animal's
// state and an empty block of its own.
#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_TIGER_LIE_DOWN = 290, UNIT_TASK_TIGER_FEED_CHILD = 291,
                              UNIT_TASK_TIGER_DRINK_MILK = 292, UNIT_TASK_TIGER_PLAY_WITH_OTHER = 293;
// The tiger's step codes.
inline constexpr std::int32_t TIGER_FIRST_STEP = 943, TIGER_LAST_STEP = 955;
inline constexpr std::int32_t STEP_TIGER_PLAY_START = 952, STEP_TIGER_PLAY_JOIN = 953,
                              STEP_TIGER_PLAY_ORDERS = 954, STEP_TIGER_PLAY_DONE = 955;

class UnitTiger : public UnitAnimal {
 public:
  UnitTiger* as_tiger() override { return this; }
};

// The tiger's tasks replace their placeholders; run by register_species_tasks.
void register_tiger_tasks();
