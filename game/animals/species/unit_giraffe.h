#pragma once
// The giraffe's species class: it browses from the trees of its exhibit and
// eats liked items from the ground, then ruminates (the task rules read the
// time of its last meal as "last_eat_minute"); two giraffes fight with their
// necks, a mother suckles her calf and the calf runs around her; lightning
// sends it in and snow makes it jump around.
//
// giraffe.cpp: the class; giraffe_tasks.cpp: the tasks of one giraffe;
// giraffe_pair_tasks.cpp: the pair tasks.
#include <cstdint>

#include "game/animals/unit_animal.h"

// The giraffe's task codes.
inline constexpr std::int32_t UNIT_TASK_GIRAFFE_EAT_TREE = 115, UNIT_TASK_GIRAFFE_FAN_CHO = 116,
                              UNIT_TASK_GIRAFFE_EAT_THING_ON_GROUND = 117, UNIT_TASK_GIRAFFE_KICK_BIRD = 118,
                              UNIT_TASK_GIRAFFE_CHILD_RUN_AROUND_MOTHER = 119,
                              UNIT_TASK_GIRAFFE_FIGHT_WITH_NECK = 120, UNIT_TASK_GIRAFFE_FEED_CHILD = 121,
                              UNIT_TASK_GIRAFFE_DRINK_MILK = 122, UNIT_TASK_GIRAFFE_IDLE_MOVE_NECK = 123,
                              UNIT_TASK_GIRAFFE_JUMP_AROUND = 124, UNIT_TASK_GIRAFFE_IDLE_LOOK_AROUND = 125;

class UnitGiraffe : public UnitAnimal {
 public:
  // Its block: last_eat_minute (f32).
  static constexpr int GIRAFFE_BLOCK_SIZE = 4;

  int own_block_size() const override { return GIRAFFE_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override;
  bool read_own_block(const std::uint8_t* in) override;
  // Lightning sends it to its shelter; snow makes it jump around.
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
  // "last_eat_minute" for the task rules.
  float species_value(std::uint16_t code) override;
  UnitGiraffe* as_giraffe() override { return this; }

  // Calendar minute of the month when it last finished a meal; 0 after it ruminated.
  float last_eat_minute = 0.0f;
};

// Which neck-fight order a giraffe facing compass direction `direction`
// plays against its partner: 1 or 2 for "ORDER_GIRAFFE_FIGHT_WITH_NECK1" or
// "...2" (the partner plays the other); 0 for a diagonal facing, where the
// table has no answer and the step fails.
int giraffe_fight_order(std::int32_t direction, const Unit& giraffe, const Unit& partner);

// Registers the giraffe's tasks (codes 115 to 125).
void register_giraffe_tasks();
