#pragma once
// The frame of the penguin's tasks and the steps several of them share.
#include <cstdint>

#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_penguin.h"

using PenguinTask = SpeciesTask<UnitPenguin, &Unit::as_penguin>;

namespace penguin_step {

// Tiles travel in one task argument as column x 65536 + row.
std::int32_t pack_tile(std::int32_t x, std::int32_t z);
std::int16_t packed_x(std::int32_t packed);
std::int16_t packed_z(std::int32_t packed);

// The lowest corner of its footprint is at or above the water line.
bool on_dry_ground(UnitPenguin& p);
// Corner (x, z) of the map's corner grid lies on ice (terrain class 7 or 14).
bool corner_is_ice(UnitPenguin& p, std::int32_t x, std::int32_t z);
// Every corner of x1..x2 by z1..z2 (inclusive) is ice; a corner off the
// corner grid is not.
bool corners_all_ice(UnitPenguin& p, std::int32_t x1, std::int32_t z1, std::int32_t x2, std::int32_t z2);
// The corners of its footprint, (x, z) to (x2 + 1, z2 + 1), are all ice.
bool stands_on_ice(UnitPenguin& p);
// The corners (x, z) to (x2, z2) widened by one on the side of compass
// direction d (0 +x, 2 +z, 4 -x, 6 -z) are all ice.
bool ice_ahead(UnitPenguin& p, std::int32_t d);

// Starts `code` with `argument` on up to k other penguins of its cage of its
// subspecies that may start it, k drawn from 0 to the cage's animal count;
// the cage is walked from its last animal to its first. Nothing outside a cage.
void gather(UnitPenguin& p, std::int32_t code, std::int32_t argument);
// The same, each started penguin with its own argument from lo to hi.
void gather_random(UnitPenguin& p, std::int32_t code, std::int32_t lo, std::int32_t hi);

// A free tile within 20 cells of the eldest penguin of its cage.
bool tile_near_eldest(UnitPenguin& p, std::int16_t& x, std::int16_t& z);

// Step "reach ice": on ice already it succeeds; else it walks to a random
// ice corner of its cage (outside one, within 20 cells) it can stand on; the
// step fails when there is none.
void reach_ice(UnitPenguin& p);
// Step "lie down": on ice ahead in its facing's direction it is put on the
// tile ahead at once and plays the order; otherwise the step fails.
void lie_down_ahead(UnitPenguin& p, const char* order_name, std::int16_t parameter);

}  // namespace penguin_step

void register_penguin_group_tasks();
void register_penguin_ice_tasks();
void register_penguin_act_tasks();
