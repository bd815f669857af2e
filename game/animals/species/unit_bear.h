#pragma once
// The bear's species class: the bears and the polar bear. It carries food
// away in its mouth to eat it elsewhere, fishes, digs where its subspecies'
// ground lies, and the polar bear slides on ice and steals drinks.
//
// bear.cpp: the class (saved block, animation condition, weather);
// bear_tasks_*.cpp: its tasks 41 to 67.
#include <cstdint>

#include "game/animals/unit_animal.h"

class UnitBear : public UnitAnimal {
 public:
  // Its block: carrying_food (u8).
  static constexpr int BEAR_BLOCK_SIZE = 1;
  // The subspecies of the polar bear: it digs and lies on ice, and paces at lightning.
  static constexpr std::int16_t POLAR_BEAR = 4;

  int own_block_size() const override { return BEAR_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override;
  bool read_own_block(const std::uint8_t* in) override;
  // Food in its mouth, lying on the ice and the drink it stole show first.
  std::int16_t animation_condition() override;
  // Snow sends it into its shelter; lightning makes it roar (a polar bear
  // roars or paces); every other event is the unit's.
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
  UnitBear* as_bear() override { return this; }

  // 1 while it carries food in its mouth (UNIT_TASK_BEAR_EAT).
  std::uint8_t carrying_food = 0;
};

// The bear's task codes.
inline constexpr std::int32_t UNIT_TASK_BEAR_SCRATCH = 41, UNIT_TASK_BEAR_DIG = 42,
                              UNIT_TASK_BEAR_CLAW_TREE = 43, UNIT_TASK_BEAR_BITE_TREE = 44,
                              UNIT_TASK_BEAR_TOUCH_OTHER_WITH_HEAD = 45, UNIT_TASK_BEAR_PLAY_WITH_OTHER = 46,
                              UNIT_TASK_BEAR_FEED_CHILD = 47, UNIT_TASK_BEAR_DRINK_MILK = 48,
                              UNIT_TASK_BEAR_IDLE_LIE = 49, UNIT_TASK_BEAR_IDLE_SCARED = 50,
                              UNIT_TASK_BEAR_PLAY_WITH_TOE = 51, UNIT_TASK_BEAR_PLAY_WITH_BRANCHES = 52,
                              UNIT_TASK_BEAR_PLAY_FIGHT = 53, UNIT_TASK_BEAR_PLAY_WITH_BARREL = 54,
                              UNIT_TASK_BEAR_PLAY_WITH_SCRATCHING_POST = 55,
                              UNIT_TASK_BEAR_PLAY_WITH_POLAR_BEAR_ROCK = 56,
                              UNIT_TASK_BEAR_PACE_BACK_N_FORTH_SWING_HEAD = 57, UNIT_TASK_BEAR_EAT = 58,
                              UNIT_TASK_BEAR_ROLL = 59, UNIT_TASK_BEAR_FISHING = 60, UNIT_TASK_BEAR_SICK_LIE = 61,
                              UNIT_TASK_BEAR_LIE_ON_LOG = 62, UNIT_TASK_BEAR_SCRATCH_USE_LEG = 63,
                              UNIT_TASK_POLAR_BEAR_LIE_ON_ICE = 64, UNIT_TASK_POLAR_BEAR_LIE_ON_ITS_BACK = 65,
                              UNIT_TASK_POLAR_BEAR_SHAKE_HEAD = 66, UNIT_TASK_POLAR_BEAR_STEAL_COKA_COLA = 67;
// Steps other code reads: the slide on the ice, the stolen drink.
inline constexpr std::int32_t STEP_PBEAR_SLIDE = 233, STEP_PBEAR_DRINK_COLA = 246;

// Puts the bear's tasks in their registry slots (register_species_tasks).
void register_bear_tasks();
