#pragma once
// A player's hands for the whole-program drivers: mouse moves, clicks, drags
// and key strokes queued as SDL events and pushed into SDL's queue at human
// speed, so that they reach the game through its own input layer. The player
// watches the screen: each event waits for a frame drawn after the one before
// it (a drag's steps each reach a frame, as the hand follows the pointer it
// sees) and at least its delay in real time, the hand's own pace. A click's
// or key stroke's release follows its press by the hold alone, however long
// the frame: a slow frame must not turn a click into a held button.
#include <SDL.h>

#include <cstdint>
#include <deque>

#include "tests/programs/pointer_events.h"
#include "tests/programs/program_frames.h"

namespace sdl_player {

class Player {
 public:
  // Human timings in milliseconds: the pointer comes to rest before the
  // press, a click is held this long, a drag moves in steps.
  static constexpr std::uint32_t REST_MS = 120, HOLD_MS = 90, DRAG_STEP_MS = 70, KEY_HOLD_MS = 80;
  static constexpr int DRAG_STEPS = 8;
  // Frames drawn after the last event before the player looks at the result:
  // the one that read it and the one that shows what it did.
  static constexpr int SEEN_FRAMES = 2;

  void move(int x, int y, std::uint32_t after_ms = 40) { queue(pointer_.move(x, y), after_ms); }
  void button(bool down, int button = SDL_BUTTON_LEFT, std::uint32_t after_ms = REST_MS, int clicks = 1) {
    queue(pointer_.button(down, button, clicks), after_ms);
  }
  // A press where the pointer is and its release a click's hold later.
  void tap(int which = SDL_BUTTON_LEFT) {
    button(true, which);
    stroke_end(pointer_.button(false, which), HOLD_MS);
  }
  void click(int x, int y, int which = SDL_BUTTON_LEFT) {
    move(x, y);
    tap(which);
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
      pending_.push_back({t, 0, WITH_PREVIOUS});
    }
    stroke_end(program_frames::PointerEvents::key(false, code, sym), KEY_HOLD_MS);
  }
  // A key stroke with Ctrl held, as Ctrl+Z.
  void ctrl_key(SDL_Scancode code) {
    queue(program_frames::PointerEvents::key(true, SDL_SCANCODE_LCTRL, SDLK_LCTRL), REST_MS);
    key(code);
    queue(program_frames::PointerEvents::key(false, SDL_SCANCODE_LCTRL, SDLK_LCTRL), REST_MS);
  }
  // A key held down (an arrow scrolling the view) at least `ms` and through
  // a frame drawn: the game scrolls by the frames that see it down.
  void hold_key(SDL_Scancode code, std::uint32_t ms = KEY_HOLD_MS) {
    const SDL_Keycode sym = SDL_GetKeyFromScancode(code);
    queue(program_frames::PointerEvents::key(true, code, sym), REST_MS);
    queue(program_frames::PointerEvents::key(false, code, sym), ms);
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

  // Once a frame, with the number of frames drawn: pushes the next event
  // when a frame has been drawn since the last and its delay has passed.
  void pump(int frame) {
    if (pending_.empty() || frame <= last_frame_) return;
    if (SDL_GetTicks() - last_push_ < pending_.front().after_ms) return;
    push_front();
    // A text goes with its key press, and a stroke's release follows the press by its hold.
    while (!pending_.empty() && pending_.front().kind != ON_ITS_OWN) {
      if (pending_.front().kind == STROKE_END) SDL_Delay(pending_.front().after_ms);
      push_front();
    }
    last_push_ = SDL_GetTicks();
    last_frame_ = frame;
  }
  // Every input given and taken by the game, and its result drawn.
  bool idle(int frame) const {
    return pending_.empty() && frame >= last_frame_ + SEEN_FRAMES && program_frames::input_taken();
  }

 private:
  enum Kind { ON_ITS_OWN, WITH_PREVIOUS, STROKE_END };
  struct Timed {
    SDL_Event event;
    std::uint32_t after_ms;
    Kind kind;
  };
  void queue(const SDL_Event& e, std::uint32_t after_ms) { pending_.push_back({e, after_ms, ON_ITS_OWN}); }
  void stroke_end(const SDL_Event& e, std::uint32_t hold_ms) { pending_.push_back({e, hold_ms, STROKE_END}); }
  void push_front() {
    SDL_Event e = pending_.front().event;
    pending_.pop_front();
    SDL_PushEvent(&e);
  }

  std::deque<Timed> pending_;
  std::uint32_t last_push_ = 0;
  int last_frame_ = -1000;
  program_frames::PointerEvents pointer_;
};

}  // namespace sdl_player
