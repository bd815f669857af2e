#pragma once
// The kangaroo's species class: digs on sand, boxes with a partner, plays
// with the boomer ball of its exhibit (a joey at the ball's second place)
// and shelters at lightning and when snow starts. No own fields: it saves
// the animal's state.
#include <cstdarg>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_KANGAROO_SCRATCH = 161, UNIT_TASK_KANGAROO_DIG = 162,
                              UNIT_TASK_KANGAROO_LICK_FORARM = 163, UNIT_TASK_KANGAROO_FIGHT = 164,
                              UNIT_TASK_KANGAROO_FEED_CHILD = 165, UNIT_TASK_KANGAROO_DRINK_MILK = 166,
                              UNIT_TASK_KANGAROO_PLAY_WITH_BOOMER_BALL = 167, UNIT_TASK_KANGAROO_LOOK_AROUND = 168;

class UnitKangaroo : public UnitAnimal {
 public:
  UnitKangaroo* as_kangaroo() override { return this; }
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
  // Nothing while the choice is held or a task runs.
  void select_task() override;
};

void register_kangaroo_tasks();
