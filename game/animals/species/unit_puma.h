#pragma once
// The puma's species class: the panther's life without trees and without
// the boomer ball. A mother suckles her cub, it stretches and lies idle, a
// chase turns into a fight of bouts against another puma, and it lies on
// the cat rock, claws the scratching post and stalks the artificial prey
// of its cage; snow sends it to its shelter. No own fields: it saves the
// animal's state (an empty block of its own).
//
// puma.cpp: the class and its one-order and toy tasks; puma_pairs.cpp:
// suckling and the chase.
#include <cstdarg>
#include <cstdint>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_PUMA_FEED_CHILD = 281, UNIT_TASK_PUMA_DRINK_MILK = 282,
                              UNIT_TASK_PUMA_STRETCH_BODY = 283, UNIT_TASK_PUMA_IDLE_LIE = 284,
                              UNIT_TASK_PUMA_CHASING = 285, UNIT_TASK_PUMA_CHASED = 286,
                              UNIT_TASK_PUMA_LIE_ON_CAT_ROCK = 287,
                              UNIT_TASK_PUMA_PLAY_WITH_SCRATCHING_POST = 288,
                              UNIT_TASK_PUMA_PLAY_WITH_ARTIFICIAL_ANIMAL = 289;
// The puma's step codes.
inline constexpr std::int32_t PUMA_FIRST_STEP = 914, PUMA_LAST_STEP = 942;

class UnitPuma : public UnitAnimal {
 public:
  UnitPuma* as_puma() override { return this; }
  // Snow sends it to its shelter when it may go (refused, the event is not
  // taken and the base is not asked); other events are the base's.
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
};

// The puma's tasks replace their placeholders; run by register_species_tasks.
void register_puma_tasks();
// Its pairs (puma_pairs.cpp).
void register_puma_pair_tasks();
