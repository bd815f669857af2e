#pragma once
// A player's hands for the whole-program drivers: mouse moves, clicks, drags
// and key strokes queued as SDL events and pushed into SDL's queue at human
// speed, so that they reach the game through its own input layer. Each event
// waits its delay in real time after the one before and at least one frame,
// so a frame sees a held button between a drag's press and its release.
#include <SDL.h>

#include <cstdint>
#include <deque>

#include "tests/programs/pointer_events.h"

namespace sdl_player {

class Player {
 public:
  // Human timings in milliseconds: the pointer comes to rest before the
  // press, a click is held this long, a drag moves in steps.
  static constexpr std::uint32_t REST_MS = 120, HOLD_MS = 90, DRAG_STEP_MS = 70, KEY_HOLD_MS = 80;
  static constexpr int DRAG_STEPS = 8;

  void move(int x, int y, std::uint32_t after_ms = 40) { queue(pointer_.move(x, y), after_ms); }
  void button(bool down, int button = SDL_BUTTON_LEFT, std::uint32_t after_ms = REST_MS, int clicks = 1) {
    queue(pointer_.button(down, button, clicks), after_ms);
  }
  void click(int x, int y, int which = SDL_BUTTON_LEFT) {
    move(x, y);
    button(true, which);
    button(false, which, HOLD_MS);
  }
  // Pressed at the start, moved in steps, released at the end.
  void drag(int x1, int y1, int x2, int y2, int which = SDL_BUTTON_LEFT) {
    move(x1, y1);
    button(true, which);
    for (int s = 1; s <= DRAG_STEPS; ++s)
      move(x1 + (x2 - x1) * s / DRAG_STEPS, y1 + (y2 - y1) * s / DRAG_STEPS, DRAG_STEP_MS);
    button(false, which, REST_MS);
  }
  // A key stroke; a printable key also types its character, as a keyboard does.
  void key(SDL_Scancode code, char typed = 0) {
    const SDL_Keycode sym = SDL_GetKeyFromScancode(code);
    queue(program_frames::PointerEvents::key(true, code, sym), REST_MS);
    if (typed) {
      SDL_Event t{};
      t.type = SDL_TEXTINPUT;
      t.text.text[0] = typed;
      queue(t, 0);
    }
    queue(program_frames::PointerEvents::key(false, code, sym), KEY_HOLD_MS);
  }
  // Lower-case letters and digits, key by key.
  void type(const char* text) {
    for (; *text; ++text) {
      const char c = *text;
      if (c >= 'a' && c <= 'z') key(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')), c);
      if (c >= '1' && c <= '9') key(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1')), c);
      if (c == '0') key(SDL_SCANCODE_0, c);
    }
  }

  // Once a frame: pushes the next event whose time has come.
  void pump(int frame) {
    if (pending_.empty() || frame == last_frame_) return;
    const std::uint32_t now = SDL_GetTicks();
    if (now - last_push_ < pending_.front().after_ms) return;
    // A text follows its key press within the same frame, as SDL sends it.
    do {
      SDL_Event e = pending_.front().event;
      pending_.pop_front();
      SDL_PushEvent(&e);
    } while (!pending_.empty() && pending_.front().after_ms == 0);
    last_push_ = now;
    last_frame_ = frame;
  }
  bool idle() const { return pending_.empty(); }

 private:
  struct Timed {
    SDL_Event event;
    std::uint32_t after_ms;
  };
  void queue(const SDL_Event& e, std::uint32_t after_ms) { pending_.push_back({e, after_ms}); }

  std::deque<Timed> pending_;
  std::uint32_t last_push_ = 0;
  int last_frame_ = -1;
  program_frames::PointerEvents pointer_;
};

}  // namespace sdl_player
