#pragma once
// Moving the system pointer makes the system report a motion to the new
// place; the input must not count that motion as the player's. The cursor
// notes each move here and the input drops the one motion that lands there.
#include <cstdint>

namespace platform {

// (x, y) in window points, where the motion will report the pointer;
// (picture_x, picture_y) the game's pixel it was moved to.
void note_pointer_warp(std::int32_t x, std::int32_t y, std::int32_t picture_x, std::int32_t picture_y);
// True (and forgotten) when a noted move ends at (x, y); gives the pixel.
bool take_pointer_warp(std::int32_t x, std::int32_t y, std::int32_t& picture_x, std::int32_t& picture_y);

}  // namespace platform
