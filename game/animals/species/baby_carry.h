#pragma once
// Taking a young onto an adult's back and putting it down again, as the
// carrying species' load and unload steps do it: the links both ways, the
// young off the occupancy map on the adult's tile, its model hung on the
// adult's bone and made again at once.
#include <cstdint>

#include "engine/render/math_types.h"

class Unit;
class UnitAnimal;

namespace baby_carry {

// The adult's compass direction rounded down to an even one.
std::uint8_t even_direction(const Unit& adult);
// Turns the adult to its even direction; succeeds at once when it faces it.
void turn_to_even(Unit& adult);
// Links the pair, starts the carrying clock and takes the young off the map
// onto the adult's tile (its world position stays).
void take_up(UnitAnimal& adult, UnitAnimal& young);
// Hangs the young's model on the adult's bone; the next actor made for it
// hangs there.
void attach(UnitAnimal& young, UnitAnimal& adult, std::int32_t bone, const Vector& offset, const Vector& angles);
// Unlinks the pair (clearing the carrying clock unless `keep_clock`), puts
// the young on (x, z) facing `direction` and takes its model off the adult.
void put_down(UnitAnimal& adult, UnitAnimal& young, std::int16_t x, std::int16_t z, std::uint8_t direction,
              bool keep_clock);
// The young's footprint fits at (x, z) (not strict).
bool fits(UnitAnimal& young, std::int16_t x, std::int16_t z);

// Setting the young down. Trying only the side it faced, an adult by a
// fence, a trough or a neighbour gave up, chose the same again, and its
// young starved on its back: the sides are tried round from the faced one,
// and with room on none the adult walks on and tries again.
//
// A species' place for the young on `side` (an even direction) of the
// adult: its first cell and the way it faces.
using SidePlace = bool (*)(const Unit& adult, std::uint8_t side, std::int16_t young_size, std::int16_t& x,
                           std::int16_t& z, std::uint8_t& facing);
// The young fits on `side` inside the adult's own area.
bool room_on(UnitAnimal& adult, UnitAnimal& young, std::uint8_t side, SidePlace place, std::int16_t& x,
             std::int16_t& z, std::uint8_t& facing);
// Turns the adult to the first side with room; with none (or no young) it
// stays as it is and the step is done, so the next step walks on.
void turn_to_room(UnitAnimal& adult, SidePlace place);
// The young to set down now, with its place on the side the adult faces;
// null when the step is over: with no young it failed, with no room there
// the adult walks on as a sub-task (at most five times a task; after that
// the task ends with the young still on).
UnitAnimal* young_to_set_down(UnitAnimal& adult, SidePlace place, std::int16_t& x, std::int16_t& z,
                              std::uint8_t& facing);
// Back from that walk with the young still on at `set_down_step`: the turn
// step before it comes again. True when it did.
bool turn_again_after_walk(UnitAnimal& adult, std::int32_t set_down_step);

}  // namespace baby_carry
