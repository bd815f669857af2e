#pragma once
// A hidden OpenGL window and the present parameters the GL device tests open
// their device with (offscreen under SDL_VIDEODRIVER=offscreen).
#include <SDL2/SDL.h>

#include <cstdint>

#include "platform/gfx/device_types.h"

// Starts SDL's video and opens the window; nullptr (see SDL_GetError) on failure.
SDL_Window* open_gl_test_window(const char* title, int width, int height);

// Windowed, with an automatic D24S8 depth-stencil buffer.
platform::gfx::PresentParams gl_test_present_params(SDL_Window* window, std::uint32_t width,
                                                    std::uint32_t height, platform::gfx::Format format);
