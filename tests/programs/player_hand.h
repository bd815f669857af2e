#pragma once
// A person at the mouse and keyboard for the whole-program drivers: a thread
// that moves, presses and releases through SDL's event queue at a person's
// pace (buttons held 60 to 150 ms, moves in short steps), so the program
// reads them through its own input layer with their own time stamps. Only
// the program's thread reads the game: the player waits on conditions that
// thread tests after each drawn frame.
#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <utility>

#include "engine/ui/button.h"
#include "tests/programs/pointer_events.h"
#include "tests/programs/program_frames.h"

namespace program_frames {

struct Spot {
  int x = 0, y = 0;
};

inline Spot middle_of(const Button& b) { return {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2}; }

// Thrown on the player's thread when a step timed out or the program ended.
struct PlayerStopped {};

class PlayerHand {
 public:
  // How long a step may wait for the game before it fails, in real time.
  static constexpr std::uint32_t STEP_MS = 60000;

  // ---- The program's thread ----

  // Tests the waiting condition after a drawn frame; a step that waits too
  // long fails with its name and stops the player.
  void on_frame() {
    std::lock_guard lock(mutex_);
    if (!pending_) return;
    const bool ok = pending_();
    if (ok || !must_) {
      result_ = ok;
      answered_ = true;
    } else if (SDL_GetTicks() - since_ > STEP_MS) {
      expect(false, step_);
      stopped_ = true;
    } else {
      return;
    }
    pending_ = nullptr;
    cv_.notify_all();
  }
  // The program ended: a waiting player stops.
  void end() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    pending_ = nullptr;
    cv_.notify_all();
  }
  bool stopped() {
    std::lock_guard lock(mutex_);
    return stopped_;
  }

  // ---- The player's thread ----

  // Waits until `ready` holds after a drawn frame.
  void wait(const char* step, std::function<bool()> ready) { hand_over(step, std::move(ready), true); }
  // Whether `test` holds after the next drawn frame.
  bool ask(std::function<bool()> test) { return hand_over("", std::move(test), false); }
  // Waits until the button shows, then clicks its middle.
  void click_button(const char* step, const Button& button) {
    Spot at;
    wait(step, [&] {
      if (!button.is_visible()) return false;
      at = middle_of(button);
      return true;
    });
    click(at.x, at.y);
  }

  void pause(int ms) { SDL_Delay(static_cast<std::uint32_t>(ms)); }

  // The pointer glides there in steps of about 40 pixels, 12 ms apart.
  void move_to(int x, int y) {
    const int from_x = pointer_.x(), from_y = pointer_.y();
    const int steps = std::clamp(std::max(std::abs(x - from_x), std::abs(y - from_y)) / 40, 1, 8);
    for (int i = 1; i <= steps; ++i) motion(from_x + (x - from_x) * i / steps, from_y + (y - from_y) * i / steps);
  }
  void press(int button = SDL_BUTTON_LEFT) { mouse_button(SDL_MOUSEBUTTONDOWN, button); }
  void release(int button = SDL_BUTTON_LEFT) { mouse_button(SDL_MOUSEBUTTONUP, button); }
  // A click there: the holds take turns among 60, 90, 120 and 150 ms.
  void click(int x, int y, int button = SDL_BUTTON_LEFT) {
    move_to(x, y);
    pause(40);
    press(button);
    pause(next_hold());
    release(button);
    pause(120);
  }
  // A drag with the button held, in `steps` moves `step_ms` apart.
  void drag(int from_x, int from_y, int to_x, int to_y, int button, int steps, int step_ms) {
    move_to(from_x, from_y);
    pause(60);
    press(button);
    const int sx = pointer_.x(), sy = pointer_.y();
    for (int i = 1; i <= steps; ++i) {
      pause(step_ms);
      motion(sx + (to_x - sx) * i / steps, sy + (to_y - sy) * i / steps);
    }
    pause(step_ms);
    release(button);
    pause(120);
  }
  // A key pressed and held for `hold_ms`.
  void key(SDL_Scancode scan, SDL_Keycode sym, int hold_ms = 90) {
    key_event(SDL_KEYDOWN, scan, sym);
    pause(hold_ms);
    key_event(SDL_KEYUP, scan, sym);
    pause(120);
  }
  // The wheel turned by `notches` (positive away from the person), one notch each 60 ms.
  void wheel(int notches) {
    for (int i = 0; i < std::abs(notches); ++i) {
      SDL_Event e{};
      e.type = SDL_MOUSEWHEEL;
      e.wheel.y = notches > 0 ? 1 : -1;
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      SDL_PushEvent(&e);
      pause(60);
    }
    pause(120);
  }

 private:
  bool hand_over(const char* step, std::function<bool()> test, bool must) {
    std::unique_lock lock(mutex_);
    if (stopped_) throw PlayerStopped{};
    pending_ = std::move(test);
    step_ = step;
    must_ = must;
    answered_ = false;
    since_ = SDL_GetTicks();
    cv_.wait(lock, [this] { return answered_ || stopped_; });
    if (!answered_) throw PlayerStopped{};
    return result_;
  }
  int next_hold() {
    static constexpr int HOLDS[] = {60, 90, 120, 150};
    return HOLDS[holds_++ % 4];
  }
  void motion(int x, int y) {
    SDL_Event e = pointer_.move(x, y);
    SDL_PushEvent(&e);
    pause(12);
  }
  void mouse_button(std::uint32_t type, int button) {
    SDL_Event e = pointer_.button(type == SDL_MOUSEBUTTONDOWN, button);
    SDL_PushEvent(&e);
  }
  static void key_event(std::uint32_t type, SDL_Scancode scan, SDL_Keycode sym) {
    SDL_Event e = PointerEvents::key(type == SDL_KEYDOWN, scan, sym);
    SDL_PushEvent(&e);
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::function<bool()> pending_;
  const char* step_ = "";
  bool must_ = false, answered_ = false, result_ = false, stopped_ = false;
  std::uint32_t since_ = 0;
  PointerEvents pointer_;
  int holds_ = 0;
};

}  // namespace program_frames
