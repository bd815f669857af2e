#pragma once
// The system pointer over the game's SDL window. In a window the pointer is
// the desktop's, shared with every other program: the game follows it one to
// one and never holds it. In full screen the game owns the mouse and reads
// its own movement.
#include <SDL.h>

#include <cstdint>

#include "platform/window/shown_picture.h"

namespace platform {

// True unless the window fills the screen as a full-screen window; a missing
// window counts as a window.
bool window_shares_pointer(SDL_Window* window);

// The conversion between the window's points and the picture shown in it.
PictureMap picture_map_of(SDL_Window* window);

// Where the pointer at window point (wx, wy) stands in the picture; with
// `clamped` a point on a bar or outside the window gives the nearest pixel.
void pointer_in_picture(SDL_Window* window, std::int32_t wx, std::int32_t wy, bool clamped, std::int32_t& px,
                        std::int32_t& py);

}  // namespace platform
