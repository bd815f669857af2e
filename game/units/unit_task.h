#pragma once
// Task codes the map's checks test by name. The task machine numbers every
// task; these keep their places in that list.
#include <cstdint>

enum UnitTask : std::int16_t {
  UNIT_TASK_NONE = 0,
  UNIT_TASK_ANIMAL_DIE_HEALTH_DEATH = 1,
  UNIT_TASK_ANIMAL_DIE_INJURY,
  UNIT_TASK_ANIMAL_DIE_TOO_OLD,
  UNIT_TASK_ANIMAL_DIE_TOO_HUNGRY,
  UNIT_TASK_ANIMAL_DIE_TOO_THIRSTY,
  UNIT_TASK_KOALA_FEED_CHILD,
  UNIT_TASK_KOALA_DRINK_MILK,
  UNIT_TASK_KOALA_MATE,
};
