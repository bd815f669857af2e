#pragma once
// The birth at the end of a mating: the partner with the larger unit id
// places a baby of its subspecies beside itself, books it and tells the
// player.
class UnitAnimal;

// False when the pair no longer holds, the subspecies has no baby model or
// no place was found; true also for the partner that leaves the birth to
// the other.
bool give_birth(UnitAnimal& animal);
