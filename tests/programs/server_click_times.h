// The X server's own time of a left press or release, read from the window
// system's event as SDL hands it on, apart from the game's input.
#pragma once

#include <SDL.h>

#include <cstdint>

// True for a left button's press or release, with its server time.
bool server_left_button_time(const SDL_Event& event, bool& press, std::uint32_t& time_ms);
