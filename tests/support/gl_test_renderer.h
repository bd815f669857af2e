#pragma once
// The renderer on the OpenGL device in a hidden window, started the way the
// picture tests need it: no message boxes, the GL adapter, the driver pinned
// for the leak checker and the texture manager ready.
#include <SDL2/SDL.h>

struct GlTestRenderer {
  SDL_Window* window = nullptr;

  // Opens the window and hands it to the renderer; false (see SDL_GetError)
  // when no window opens.
  bool open(const char* title, int width, int height);
  // Creates the adapter and the device, pins the driver, starts the texture
  // manager; false when the device cannot be made.
  bool start();
  // Releases textures and device, closes the window and puts the hooks back.
  void close();
};
