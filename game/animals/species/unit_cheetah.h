#pragma once
// The cheetah's species class: a mother suckles, licks and rubs heads with
// her cubs, cheetahs play-fight, use cat rocks, scratching posts and the
// artificial prey of their cage, and shelter when snow starts. No own
// fields: it saves the animal's state.
#include <cstdarg>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_CHEETAH_FEED_CHILD = 71, UNIT_TASK_CHEETAH_DRINK_MILK = 72,
                              UNIT_TASK_CHEETAH_LICK_CHILDREN = 73, UNIT_TASK_CHEETAH_BEING_LICKED = 74,
                              UNIT_TASK_CHEETAH_RUB_MOM_HEAD = 75, UNIT_TASK_CHEETAH_RUB_CHILD_HEAD = 76,
                              UNIT_TASK_CHEETAH_PLAY_FIGHT = 77, UNIT_TASK_CHEETAH_STRETCH_BODY = 78,
                              UNIT_TASK_CHEETAH_IDLE_LIE = 79, UNIT_TASK_CHEETAH_LIE_ON_CAT_ROCK = 80,
                              UNIT_TASK_CHEETAH_PLAY_WITH_SCRATCHING_POST = 81,
                              UNIT_TASK_CHEETAH_PLAY_WITH_ARTIFICIAL_ANIMAL = 82;

class UnitCheetah : public UnitAnimal {
 public:
  UnitCheetah* as_cheetah() override { return this; }
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
};

void register_cheetah_tasks();
