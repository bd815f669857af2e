#pragma once
// The ostrich's species class: it rests its head, keeps cool or warm,
// bathes in water it walks to first (the task rules read when it last did
// as "last_bath_minute"), picks pebbles from dirt and savanna ground, plays
// with an artificial animal, flaps its wings, walks up to a visitor who
// watches its exhibit, and a young one walks to its mother, calling its
// brothers and sisters along.
//
// ostrich.cpp: the class and its tasks of one step or one order;
// ostrich_tasks.cpp: bathing, pebbles and the artificial animal;
// ostrich_walks.cpp: the walks to its mother and to a visitor.
#include <cstdint>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_OSTRICH_REST_HEAD = 231, UNIT_TASK_OSTRICH_KEEP_COOL = 232,
                              UNIT_TASK_OSTRICH_KEEP_WARM = 233, UNIT_TASK_OSTRICH_TAKE_BATH = 234,
                              UNIT_TASK_OSTRICH_EAT_PEBBLES = 235, UNIT_TASK_OSTRICH_WALK_TO_MOTHER = 236,
                              UNIT_TASK_OSTRICH_GROUP_WALK_TO_MOTHER = 237,
                              UNIT_TASK_OSTRICH_PLAY_WITH_ARTIFICIAL_ANIMAL = 238,
                              UNIT_TASK_OSTRICH_FLAP_WINGS_AND_STRETCH = 239,
                              UNIT_TASK_OSTRICH_WALK_TO_VISITOR = 240;
// The ostrich's step codes (767 is no step of any task).
inline constexpr std::int32_t OSTRICH_FIRST_STEP = 755, OSTRICH_LAST_STEP = 781;
// Steps of the bath and of the pebbles.
inline constexpr std::int32_t STEP_OSTRICH_BATH_START = 764, STEP_OSTRICH_BATH_GO = 765,
                              STEP_OSTRICH_BATH_BATHE = 766, STEP_OSTRICH_BATH_DONE = 768;
inline constexpr std::int32_t STEP_OSTRICH_PEBBLES_START = 769, STEP_OSTRICH_PEBBLES_CHOOSE = 770,
                              STEP_OSTRICH_PEBBLES_WALK = 771, STEP_OSTRICH_PEBBLES_DONE = 772;

class UnitOstrich : public UnitAnimal {
 public:
  // Its block: last_bath_minute (f32).
  static constexpr int OSTRICH_BLOCK_SIZE = 4;

  int own_block_size() const override { return OSTRICH_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override;
  // A time that is no calendar minute of a month is refused.
  bool read_own_block(const std::uint8_t* in) override;
  // "last_bath_minute" for the task rules.
  float species_value(std::uint16_t code) override;
  UnitOstrich* as_ostrich() override { return this; }

  // The calendar minute (the rules' "info.game_minute") at which its last
  // bath ended well; 0 before its first.
  float last_bath_minute = 0.0f;
};

// The ostrich's tasks replace their placeholders; run by register_species_tasks.
void register_ostrich_tasks();
void register_ostrich_bath_and_play_tasks();
void register_ostrich_walk_tasks();
