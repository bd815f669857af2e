#pragma once
// Moving the system pointer makes the system report a motion to the new
// place; the input must not count that motion as the player's. The cursor
// notes each move here and the input drops the one motion that lands there.
#include <cstdint>

namespace platform {

void note_pointer_warp(std::int32_t x, std::int32_t y);
// True (and forgotten) when a noted move ends at (x, y).
bool take_pointer_warp(std::int32_t x, std::int32_t y);

}  // namespace platform
