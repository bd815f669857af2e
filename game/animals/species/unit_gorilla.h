#pragma once
// The gorilla's species class: a young rides on an adult's back (the riding
// frame, animal_riding.h, whose 8-byte block of carry_start_clock,
// riding_adult_id and riding_baby_id is the gorilla's own saved block), the
// troop follows its leader, and a gorilla out of its exhibit robs banana
// stalls, wrecks the visitors' things and rides the touring rides.
//
// gorilla.cpp: the class; gorilla_tasks_idle.cpp: the one-step tasks and the
// walk to the leader; gorilla_tasks_carry.cpp: taking the young up and
// putting it down; gorilla_tasks_pair.cpp: suckling, play fights and
// grooming; gorilla_tasks_swing.cpp: the swinging log and tire;
// gorilla_tasks_outside.cpp: what it does outside its exhibit.
#include <cstdint>

#include "game/animals/animal_riding.h"

class UnitGorilla : public UnitRidingAnimal {
 public:
  UnitGorilla() : UnitRidingAnimal(RIDER_GORILLA) {}

  // Riding its adult: the riding condition; seated in a touring train or a
  // boat: COND_SIT; otherwise the animal's.
  std::int16_t animation_condition() override;
  // gorilla_riding_adult, gorilla_carrying_baby, gorilla_carrying_time and
  // gorilla_dist_from_leader; 0 for the other species rows.
  float species_value(std::uint16_t code) override;
  UnitGorilla* as_gorilla() override { return this; }

  // The oldest adult male of its exhibit, perhaps itself; on equal birth
  // days the one later in the exhibit's list. Null outside every exhibit or
  // without an adult male.
  UnitGorilla* leader();
};

// Where the young goes beside its adult, by the adult's compass direction:
// its first tile and its facing. False for an odd direction.
bool gorilla_place_beside(Unit& adult, std::int16_t baby_size, std::int16_t& x, std::int16_t& z,
                          std::uint8_t& facing);
// The same for the side of compass direction `side`, whichever way it faces.
bool gorilla_place_on_side(const Unit& adult, std::uint8_t side, std::int16_t baby_size, std::int16_t& x,
                           std::int16_t& z, std::uint8_t& facing);

// Task codes and the step codes other gorillas wait on.
inline constexpr std::int32_t UNIT_TASK_GORILLA_ROAR = 126, UNIT_TASK_GORILLA_SCRATCH_BODY = 127,
                              UNIT_TASK_GORILLA_SIT = 128, UNIT_TASK_GORILLA_HEAD_TURN = 129,
                              UNIT_TASK_GORILLA_RIDE_ADULT = 130, UNIT_TASK_GORILLA_UNRIDE_ADULT = 131,
                              UNIT_TASK_GORILLA_CARRY_BABY = 132, UNIT_TASK_GORILLA_UNCARRY_BABY = 133,
                              UNIT_TASK_GORILLA_WALK_TO_LEADER = 134, UNIT_TASK_GORILLA_FEED_BABY = 135,
                              UNIT_TASK_GORILLA_DRINK_MILK = 136, UNIT_TASK_GORILLA_PLAY_FIGHT = 137,
                              UNIT_TASK_GORILLA_GROOMING = 138, UNIT_TASK_GORILLA_JUMP = 139,
                              UNIT_TASK_GORILLA_STEAL_AND_THROW_BANANA = 140,
                              UNIT_TASK_GORILLA_PLAY_SWINGING_LOG = 141, UNIT_TASK_GORILLA_PLAY_SWINGING_TIRE = 142,
                              UNIT_TASK_GORILLA_USE_TOURING_TRAIN = 143, UNIT_TASK_GORILLA_USE_TOURING_BOAT = 144,
                              UNIT_TASK_GORILLA_DAMAGE_VISITOR_ITEM = 145;

// The gorilla's tasks replace their placeholders; run by register_species_tasks.
void register_gorilla_tasks();
void register_gorilla_idle_tasks();
void register_gorilla_carry_tasks();
void register_gorilla_pair_tasks();
void register_gorilla_swing_tasks();
void register_gorilla_outside_tasks();
