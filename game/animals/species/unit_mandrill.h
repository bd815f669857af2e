#pragma once
// The mandrill's species class: it scratches, turns its head, sits in the
// hollow log of its exhibit and suckles its young; once out of every
// exhibit it robs banana stalls, wrecks the visitors' things and rides the
// touring train and boats. No own fields: it saves the animal's state.
//
// mandrill.cpp: the class and its tasks 222 to 230.
#include <cstdint>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_MANDRILL_SCRATCH_BODY = 222, UNIT_TASK_MANDRILL_HEAD_TURN = 223,
                              UNIT_TASK_MANDRILL_STEAL_AND_THROW_BANANA = 224,
                              UNIT_TASK_MANDRILL_USE_HOLLOW_LOG = 225, UNIT_TASK_MANDRILL_FEED_BABY = 226,
                              UNIT_TASK_MANDRILL_DRINK_MILK = 227, UNIT_TASK_MANDRILL_USE_TOURING_TRAIN = 228,
                              UNIT_TASK_MANDRILL_USE_TOURING_BOAT = 229,
                              UNIT_TASK_MANDRILL_DAMAGE_VISITOR_ITEM = 230;
// The mandrill's step codes.
inline constexpr std::int32_t MANDRILL_FIRST_STEP = 731, MANDRILL_LAST_STEP = 754;

class UnitMandrill : public UnitAnimal {
 public:
  // Seated in a touring train or a boat: COND_SIT; otherwise the animal's.
  std::int16_t animation_condition() override;
  UnitMandrill* as_mandrill() override { return this; }
};

// The mandrill's tasks replace their placeholders; run by register_species_tasks.
void register_mandrill_tasks();
