#pragma once
// The panther's species class, which the jaguar shares (the factory makes
// one for species types 20 and 11): it sleeps on trees, a mother suckles
// her cub, it stretches and lies idle, a chase turns into a fight, it plays
// with the cat rock, scratching post, artificial prey and boomer ball of
// its cage, and it shelters when snow starts. No own fields: it saves the
// animal's state.
#include <cstdarg>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_PANTHER_SLEEP_ON_TREE = 257, UNIT_TASK_PANTHER_FEED_CHILD = 258,
                              UNIT_TASK_PANTHER_DRINK_MILK = 259, UNIT_TASK_PANTHER_STRETCH_BODY = 260,
                              UNIT_TASK_PANTHER_IDLE_LIE = 261, UNIT_TASK_PANTHER_CHASING = 262,
                              UNIT_TASK_PANTHER_CHASED = 263, UNIT_TASK_PANTHER_LIE_ON_CAT_ROCK = 264,
                              UNIT_TASK_PANTHER_PLAY_WITH_SCRATCHING_POST = 265,
                              UNIT_TASK_PANTHER_PLAY_WITH_ARTIFICIAL_ANIMAL = 266,
                              UNIT_TASK_PANTHER_PLAY_BOOMER_BALL = 267;

class UnitPanther : public UnitAnimal {
 public:
  UnitPanther* as_panther() override { return this; }
  // Snow sends it to its shelter when it may go; other events are the base's.
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
};

// The panther's tasks replace their placeholders; run by register_species_tasks.
void register_panther_tasks();
