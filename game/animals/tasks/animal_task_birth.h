#pragma once
// The birth at the end of a mating: the partner with the larger unit id
// places a baby of its subspecies beside itself, books it and tells the
// player.
#include <cstdint>

class UnitAnimal;

// False when the pair no longer holds, the subspecies has no baby model or
// no place was found; true also for the partner that leaves the birth to
// the other.
bool give_birth(UnitAnimal& animal);

// The baby of the model (a record of the animal model table) made at (x, z)
// with its life record, its parents and a baby's strength; null when the
// zoo could not add it. Its new-born task is the caller's.
UnitAnimal* add_baby(UnitAnimal& father, UnitAnimal& mother, std::int16_t model, std::int16_t x, std::int16_t z);
// The books, the staff and the player hear of the birth.
void announce_birth(UnitAnimal& baby, UnitAnimal& father, UnitAnimal& mother);
