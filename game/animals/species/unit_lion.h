#pragma once
// The lion's species class: it claws scratching posts, suckles its cubs,
// lies down on dry ground or on a cat rock, roars (at lightning too),
// shakes the rain out of its coat once a rain has stopped, and grooms,
// rubs heads and plays with another lion.
//
// lion.cpp: the class (saved block, events, the rain flag for the task
// rules); lion_tasks.cpp: its tasks 212 to 218; lion_mutual_tasks.cpp: the
// three tasks two lions run together (219 to 221).
#include <cstdarg>
#include <cstdint>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_LION_PLAY_SCRATCHP = 212, UNIT_TASK_LION_FEED_CHILD = 213,
                              UNIT_TASK_LION_DRINK_MILK = 214, UNIT_TASK_LION_LIE_DOWN = 215,
                              UNIT_TASK_LION_LIE_ON_CAT_ROCK = 216, UNIT_TASK_LION_IDLE_ROAR = 217,
                              UNIT_TASK_LION_SHAKE_WATER = 218, UNIT_TASK_LION_GROOM_EACH_OTHER = 219,
                              UNIT_TASK_LION_RUB_OTHERS_HEAD = 220, UNIT_TASK_LION_PLAY_WITH_OTHER = 221;
// The lion's step codes; the three mutual tasks share 727-730.
inline constexpr std::int32_t LION_FIRST_STEP = 714, LION_LAST_STEP = 730;
inline constexpr std::int32_t STEP_LION_MUTUAL_START = 727, STEP_LION_MUTUAL_JOIN = 728,
                              STEP_LION_MUTUAL_ORDERS = 729, STEP_LION_MUTUAL_DONE = 730;

class UnitLion : public UnitAnimal {
 public:
  // Its block: the rain flag (u8).
  static constexpr int LION_BLOCK_SIZE = 1;
  // Lightning: draws up to this let it roar.
  static constexpr std::int32_t LIGHTNING_ROAR_UP_TO = 70;

  int own_block_size() const override { return LION_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override;
  bool read_own_block(const std::uint8_t* in) override;
  // Lightning may make it roar; a stopped rain leaves its coat wet; every
  // other event is the unit's.
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
  // "lion_rain_flag" for the task rules.
  float species_value(std::uint16_t code) override;
  UnitLion* as_lion() override { return this; }

  // Nonzero from a stopped rain until its next UNIT_TASK_LION_SHAKE_WATER.
  std::uint8_t rain_flag = 0;
};

// The lion's tasks replace their placeholders; run by register_species_tasks.
void register_lion_tasks();
// Its mutual tasks (lion_mutual_tasks.cpp).
void register_lion_mutual_tasks();
