#pragma once
// The panda's species class: it rolls its head and itself, scratches, lies
// down, turns around before sleeping, eats bamboo it picks up (on a log,
// seated or lying), uses logs and rocks, plays with toys, and plays three
// games with another panda. The young use their own orders and use points
// for eating and the swinging log. It shelters from lightning and snow.
//
// panda.cpp: the class (saved block, animation condition, weather, task
// choice); panda_tasks.cpp: its simple, log, rock and toy tasks;
// panda_games.cpp: the games of two pandas; panda_eat.cpp: its eating.
#include <cstdarg>
#include <cstdint>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_PANDA_ROLL_HEAD = 241, UNIT_TASK_PANDA_TURN_AROUND_AND_SLEEP = 242,
                              UNIT_TASK_PANDA_LIE_DOWN = 243, UNIT_TASK_PANDA_SCRATCH_HEAD = 244,
                              UNIT_TASK_PANDA_EAT = 245, UNIT_TASK_PANDA_LIE_ON_LOG = 246,
                              UNIT_TASK_PANDA_SIT_ON_LOG = 247, UNIT_TASK_PANDA_CLIMB_ROCK = 248,
                              UNIT_TASK_PANDA_WRESTLING = 249, UNIT_TASK_PANDA_LIE_INFRONT_OF_OTHER = 250,
                              UNIT_TASK_PANDA_HELP_CLEAN_OTHER = 251,
                              UNIT_TASK_PANDA_PLAY_WITH_PLASTIC_PANDA_TOY = 252,
                              UNIT_TASK_PANDA_PLAY_WITH_SWINGING_LOG = 253, UNIT_TASK_PANDA_ROLL = 254,
                              UNIT_TASK_PANDA_ROLL_ON_GROUND = 255, UNIT_TASK_PANDA_PLAY_PAW_WITH_OTHER = 256;
// The panda's step codes.
inline constexpr std::int32_t PANDA_FIRST_STEP = 782, PANDA_LAST_STEP = 840;
// Steps of its eating (797-803).
inline constexpr std::int32_t STEP_PANDA_EAT_START = 797, STEP_PANDA_EAT_PICK_UP = 798,
                              STEP_PANDA_EAT_WALK = 799, STEP_PANDA_EAT_ON_LOG = 800,
                              STEP_PANDA_EAT_SEATED = 801, STEP_PANDA_EAT_LYING = 802,
                              STEP_PANDA_EAT_DONE = 803;

class UnitPanda : public UnitAnimal {
 public:
  // Its block: carrying_food (u8), then idle_done (u8).
  static constexpr int PANDA_BLOCK_SIZE = 2;

  int own_block_size() const override { return PANDA_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override;
  bool read_own_block(const std::uint8_t* in) override;
  // Bamboo in its mouth shows first.
  std::int16_t animation_condition() override;
  // Lightning and snow send it to its shelter; every other event is the unit's.
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
  // The animal's choice; a new choice forgets the last idle's end.
  void select_task() override;
  UnitPanda* as_panda() override { return this; }

  // Nonzero while it holds bamboo (from the pick-up to the end of the meal).
  std::uint8_t carrying_food = 0;
  // Set when a generic idle task of the panda ends with success; cleared
  // at each new task choice.
  std::uint8_t idle_done = 0;
};

// The panda's tasks replace their placeholders; run by register_species_tasks.
void register_panda_tasks();
// Its parts, by file.
void register_panda_game_tasks();
void register_panda_eat_task();
