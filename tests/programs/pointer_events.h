#pragma once
// The SDL events a person's mouse and keys make, for the whole-program
// drivers' players: the pointer's place and held buttons are kept, so each
// move carries its motion and each press or release its place.
#include <SDL.h>

#include <cstdint>

namespace program_frames {

class PointerEvents {
 public:
  SDL_Event move(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = x - x_;
    e.motion.yrel = y - y_;
    e.motion.state = held_;
    x_ = x, y_ = y;
    return e;
  }
  SDL_Event button(bool down, int button, int clicks = 1) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = static_cast<Uint8>(clicks);
    e.button.x = x_;
    e.button.y = y_;
    held_ = down ? held_ | SDL_BUTTON(button) : held_ & ~SDL_BUTTON(button);
    return e;
  }
  static SDL_Event key(bool down, SDL_Scancode scan, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scan;
    e.key.keysym.sym = sym;
    return e;
  }
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  int x_ = 0, y_ = 0;
  std::uint32_t held_ = 0;
};

}  // namespace program_frames
