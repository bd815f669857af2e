#pragma once
// The deer's species class: startled by lightning (it leaps and looks
// excited for a while), sheltered from snow and rain (one subspecies stays
// out in the rain), grazing, toys, lying, licking and looking around, and
// the pair tasks of mothers and fawns and of two play-fighting deer.
//
// deer.cpp: the class; deer_tasks.cpp: the tasks of one deer;
// deer_pair_tasks.cpp: the pair tasks.
#include <cstdint>

#include "game/animals/unit_animal.h"

// The deer's task codes.
inline constexpr std::int32_t UNIT_TASK_DEER_LIE_DOWN = 86, UNIT_TASK_DEER_LEAP = 87,
                              UNIT_TASK_DEER_EAT_GRASS = 88, UNIT_TASK_DEER_PLAY_WITH_SCRATCHING_POST = 89,
                              UNIT_TASK_DEER_PLAY_WITH_SWINGING_LOG = 90,
                              UNIT_TASK_DEER_PLAY_WITH_PASTIC_YARD_TOY = 91, UNIT_TASK_DEER_FEED_CHILD = 92,
                              UNIT_TASK_DEER_DRINK_MILK = 93, UNIT_TASK_DEER_FIGHT = 94,
                              UNIT_TASK_DEER_LICK_CHILDREN = 95, UNIT_TASK_DEER_BEING_LICKED = 96,
                              UNIT_TASK_DEER_STAND_LICK_LEG = 97, UNIT_TASK_DEER_STAND_LICK_BODY = 98,
                              UNIT_TASK_DEER_LOOK_AROUND = 99;

class UnitDeer : public UnitAnimal {
 public:
  // How long a lightning keeps the deer excited, in game minutes.
  static constexpr float SCARE_MINUTES = 20.0f;
  // The subspecies records that stay out in the rain and that lick their
  // fawns from the side.
  static constexpr std::int16_t RAIN_PROOF_SUBSPECIES = 11, SIDE_LICKING_SUBSPECIES = 10;
  // Its block: scare_time (f32).
  static constexpr int DEER_BLOCK_SIZE = 4;

  int own_block_size() const override { return DEER_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override;
  bool read_own_block(const std::uint8_t* in) override;
  // Excited while a fresh scare lasts, unless sick or tired.
  std::int16_t animation_condition() override;
  // Lightning startles it; snow, and rain for most subspecies, send it in.
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
  // A scare over 20 minutes old is forgotten, then the needs move.
  void process_derived() override;
  UnitDeer* as_deer() override { return this; }

  // A fresh scare: within SCARE_MINUTES of the last lightning.
  bool is_startled() const;

  // Calendar minute of the month of the last lightning that startled it; -1 none.
  float scare_time = -1.0f;
};

// Registers the deer's tasks (codes 86 to 99).
void register_deer_tasks();
