// Where a unit stands on the map: its world position is the centre of a
// square footprint of `size` cells.
#include "game/units/unit.h"

float Unit::footprint_left() const { return x - static_cast<float>(size) * 16.0f; }
float Unit::footprint_top() const { return z - static_cast<float>(size) * 16.0f; }

// Truncated toward zero, as the map code has always done.
std::int32_t Unit::tile_x_from_position() const { return static_cast<std::int32_t>(footprint_left() / 32.0f); }
std::int32_t Unit::tile_z_from_position() const { return static_cast<std::int32_t>(footprint_top() / 32.0f); }
std::int32_t Unit::last_tile_x_from_position() const { return tile_x_from_position() + size - 1; }
std::int32_t Unit::last_tile_z_from_position() const { return tile_z_from_position() + size - 1; }
