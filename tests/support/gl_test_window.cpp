/*
 * Opens hidden SDL windows for OpenGL and fills in the settings a device is created with on them.
 */
#include "tests/support/gl_test_window.h"

SDL_Window* open_gl_test_window(const char* title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  // The OpenGL flag has to be given at creation, or no GL context can be made on the window later.
  return SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

platform::gfx::PresentParams gl_test_present_params(SDL_Window* window, std::uint32_t width,
                                                    std::uint32_t height, platform::gfx::Format format) {
  platform::gfx::PresentParams params;
  params.back_buffer_width = width;
  params.back_buffer_height = height;
  params.back_buffer_format = format;
  params.window = window;
  params.windowed = true;
  params.auto_depth_stencil = true;
  params.depth_stencil_format = platform::gfx::Format::D24S8;
  return params;
}
