#pragma once
// A person at the mouse and keyboard for the whole-program drivers: a thread
// that moves, presses and releases through SDL's event queue at a person's
// pace (buttons held 60 to 150 ms, moves in short steps), so the program
// reads them through its own input layer with their own time stamps. Only
// the program's thread reads the game: the player waits on conditions that
// thread tests after each drawn frame.
//
// The person watches the screen, so the hand keeps pace with the frames, not
// the wall clock: the pointer is seen where it went before a press, each step
// of a drag reaches a frame, a held key or button is held on the game's clock
// (app.real_time_ms), and after each gesture the player looks again only once
// the game has taken every event of it and drawn the result. Only the hold of
// a click or key stroke is in real time, as a hand holds it: a slow frame
// must not turn a click into a held button. Waits end by frames drawn or game
// minutes passed (program_frames::Allowance), never by real time.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <utility>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/ui/button.h"
#include "tests/programs/pointer_events.h"
#include "tests/programs/program_frames.h"

namespace program_frames {

struct Spot {
  int x = 0, y = 0;
};

inline Spot middle_of(const Button& b) { return {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2}; }

// Thrown on the player's thread when a step failed or the program ended.
struct PlayerStopped {};

class PlayerHand {
 public:
  // What a step may wait for the game before it fails.
  static constexpr Allowance STEP = frames_drawn(1800);
  // The longest hold of a click or key stroke, which the hand times.
  static constexpr int STROKE_MS = 150;

  // ---- The program's thread ----

  // Tests the waiting condition after a drawn frame; a step that waits past
  // its allowance fails with its name and stops the player.
  void on_frame() {
    std::lock_guard lock(mutex_);
    ++frames_;
    if (!pending_) return;
    // The wait's count begins with the first frame after it was handed over.
    if (fresh_) count_.begin(frames_ - 1), fresh_ = false;
    const bool ok = pending_();
    if (ok || !must_) {
      result_ = ok;
      answered_ = true;
    } else if (count_.spent(frames_, allowed_)) {
      std::fprintf(stderr, "FAIL: %s (not seen in %d frames drawn, %.0f game minutes)\n", step_,
                   count_.frames(frames_), count_.minutes());
      ++failures;
      stopped_ = true;
    } else {
      return;
    }
    pending_ = nullptr;
    cv_.notify_all();
  }
  // The program ended: a waiting player stops, and a wait it ended is named.
  // Called before the program's window system goes, so that no event of the
  // hand's reaches SDL while SDL shuts down.
  void end() {
    std::lock_guard lock(mutex_);
    if (pending_ && !stopped_ && !end_expected_) {
      std::fprintf(stderr, "FAIL: the program ended while the player waited on: %s\n", waiting_on_.load());
      ++failures;
    }
    stopped_ = true;
    pending_ = nullptr;
    cv_.notify_all();
  }
  bool stopped() {
    std::lock_guard lock(mutex_);
    return stopped_;
  }
  // The player's next gesture ends the program (a quit answered): a wait it
  // cuts short is then the outcome looked for, not a failure.
  void expect_end() {
    std::lock_guard lock(mutex_);
    end_expected_ = true;
  }
  // The last step the player waited on by name; takes no lock (the ceiling's watch reads it).
  const char* waiting_on() const { return waiting_on_.load(); }

  // ---- The player's thread ----

  // Waits until `ready` holds after a drawn frame.
  void wait(const char* step, std::function<bool()> ready, Allowance allowed = STEP) {
    hand_over(step, std::move(ready), true, allowed);
  }
  // Fails the step at the next drawn frame: what it needs cannot be had.
  void give_up(const char* step) { wait(step, [] { return false; }, frames_drawn(0)); }
  // Whether `test` holds after the next drawn frame.
  bool ask(std::function<bool()> test) { return hand_over("", std::move(test), false, STEP); }
  // Whether `ready` holds within `frames` drawn frames; no failure when not.
  bool within(int frames, std::function<bool()> ready) {
    int seen = 0;
    bool held = false;
    wait("", [&] { return (held = ready()) || ++seen > frames; }, frames_drawn(frames + 1));
    return held;
  }
  // Waits until the button shows and stands still (its panel no longer
  // sliding), then clicks its middle.
  void click_button(const char* step, const Button& button) {
    Spot at;
    int left = -1, top = -1;
    wait(step, [&] {
      const bool still = button.x1 == left && button.y1 == top;
      left = button.x1, top = button.y1;
      at = middle_of(button);
      return button.is_visible() && still;
    });
    click(at.x, at.y);
  }

  // Lets the game run on for `ms` of its own clock, at least a frame.
  void pause(int ms) {
    bool begun = false;
    std::uint32_t from = 0;
    wait("the game's clock runs on", [&, ms] {
      if (!begun) begun = true, from = app.real_time_ms;
      return app.real_time_ms - from >= static_cast<std::uint32_t>(std::max(ms, 1));
    });
  }
  // The next frame drawn: the game has read what came before.
  void look() { ask([] { return true; }); }
  // Every event given so far taken by the game and its result drawn.
  void settle() {
    int pushed = 0;
    {
      std::lock_guard lock(mutex_);
      pushed = pushed_frame_;
    }
    wait("the game takes the player's input",
         [this, pushed] { return frames_ >= pushed + SEEN_FRAMES && input_taken(); });
  }

  // The pointer glides there in steps of about 40 pixels, 12 ms apart, and is seen there.
  void move_to(int x, int y) {
    const int from_x = pointer_.x(), from_y = pointer_.y();
    const int steps = std::clamp(std::max(std::abs(x - from_x), std::abs(y - from_y)) / 40, 1, 8);
    for (int i = 1; i <= steps; ++i) motion(from_x + (x - from_x) * i / steps, from_y + (y - from_y) * i / steps);
    look();
  }
  void press(int button = SDL_BUTTON_LEFT) { mouse_button(SDL_MOUSEBUTTONDOWN, button); }
  void release(int button = SDL_BUTTON_LEFT) { mouse_button(SDL_MOUSEBUTTONUP, button); }
  // A click where the pointer is: the holds take turns among 60, 90, 120 and
  // 150 ms. A busy machine can wake the hand late and stretch the hold past
  // the game's limit, and the game then rightly takes a held button: the hand
  // clicks again, as a person whose click did not take would.
  void tap(int button = SDL_BUTTON_LEFT) {
    for (int tries = 1;; ++tries) {
      const std::uint32_t pressed = mouse_button(SDL_MOUSEBUTTONDOWN, button);
      hold(next_hold());
      const std::uint32_t held = mouse_button(SDL_MOUSEBUTTONUP, button) - pressed;
      settle();
      if (held <= CLICK_TIME || tries == STRETCHED_TRIES) return;
      stretched("click", held);
    }
  }
  void click(int x, int y, int button = SDL_BUTTON_LEFT) {
    move_to(x, y);
    tap(button);
  }
  // Two clicks in quick succession, as the hand makes them; again while a
  // busy machine stretched them past the game's limits.
  void double_click(int x, int y, int button = SDL_BUTTON_LEFT) {
    move_to(x, y);
    for (int tries = 1;; ++tries) {
      std::uint32_t first = 0, longest = 0, last_press = 0;
      for (int i = 0; i < 2; ++i) {
        last_press = mouse_button(SDL_MOUSEBUTTONDOWN, button);
        if (i == 0) first = last_press;
        hold(60);
        longest = std::max(longest, mouse_button(SDL_MOUSEBUTTONUP, button) - last_press);
        hold(80);
      }
      settle();
      const std::uint32_t apart = last_press - first;
      if ((longest <= CLICK_TIME && apart < DOUBLE_CLICK_TIME) || tries == STRETCHED_TRIES) return;
      stretched("double click", std::max(longest, apart));
    }
  }
  // The button held where the pointer is for `ms` of the game's clock (the
  // held terrain brush): returns the time it was held, as the game counted it.
  int hold_button(int ms, int button = SDL_BUTTON_LEFT) {
    press(button);
    const int held = held_for(ms);
    release(button);
    settle();
    return held;
  }
  // A drag with the button held, in `steps` moves at least `step_ms` apart,
  // each seen in a frame.
  void drag(int from_x, int from_y, int to_x, int to_y, int button, int steps, int step_ms) {
    move_to(from_x, from_y);
    press(button);
    look();
    const int sx = pointer_.x(), sy = pointer_.y();
    for (int i = 1; i <= steps; ++i) {
      hold(step_ms);
      motion(sx + (to_x - sx) * i / steps, sy + (to_y - sy) * i / steps);
      look();
    }
    hold(step_ms);
    release(button);
    settle();
  }
  // A key stroke, held `hold_ms` (up to STROKE_MS) by the hand.
  void key(SDL_Scancode scan, SDL_Keycode sym, int hold_ms = 90) {
    key_event(SDL_KEYDOWN, scan, sym);
    hold(std::min(hold_ms, STROKE_MS));
    key_event(SDL_KEYUP, scan, sym);
    settle();
  }
  // A key held down (an arrow scrolling the view) for `ms` of the game's
  // clock: on a slow machine a hold timed by the hand could begin and end
  // between two of the game's looks at it. Returns the time it was held, as
  // the game counted it: a frame's time for each frame that saw it down.
  int hold_key(SDL_Scancode scan, SDL_Keycode sym, int ms) {
    key_event(SDL_KEYDOWN, scan, sym);
    const int held = held_for(ms);
    key_event(SDL_KEYUP, scan, sym);
    settle();
    return held;
  }
  // The wheel turned by `notches` (positive away from the person), each notch seen in a frame.
  void wheel(int notches) {
    for (int i = 0; i < std::abs(notches); ++i) {
      SDL_Event e{};
      e.type = SDL_MOUSEWHEEL;
      e.wheel.y = notches > 0 ? 1 : -1;
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      push(e);
      hold(60);
      look();
    }
    settle();
  }

 private:
  static constexpr int SEEN_FRAMES = 2;  // the frame that read the input and the one that shows it
  static constexpr int STRETCHED_TRIES = 3;
  static void stretched(const char* what, std::uint32_t ms) {
    std::fprintf(stderr, "  (a busy machine stretched the hand's %s to %u ms: again)\n", what, ms);
  }

  bool hand_over(const char* step, std::function<bool()> test, bool must, Allowance allowed) {
    std::unique_lock lock(mutex_);
    if (stopped_) throw PlayerStopped{};
    pending_ = std::move(test);
    step_ = step;
    if (*step) waiting_on_ = step;
    must_ = must;
    allowed_ = allowed;
    answered_ = false;
    fresh_ = true;
    cv_.wait(lock, [this] { return answered_ || stopped_; });
    if (!answered_) throw PlayerStopped{};
    return result_;
  }
  // After a press: the frames that read it and acted on it, until their time
  // reaches `ms` (at least one frame's whole time).
  int held_for(int ms) {
    look();  // the frame that read the press; it acts on it after this look
    int held = 0;
    wait("the press is held", [&held, ms] {
      held += static_cast<int>(app.frame_elapsed_ms);  // the time of the frame that acted on it
      return held >= ms;
    });
    return held;
  }
  // The hand's own pace inside a gesture, in real time.
  static void hold(int ms) { SDL_Delay(static_cast<std::uint32_t>(ms)); }
  int next_hold() {
    static constexpr int HOLDS[] = {60, 90, 120, 150};
    return HOLDS[holds_++ % 4];
  }
  // Under the hand's lock: once the program has ended no event is pushed
  // into an SDL that is shutting down (a push racing SDL's teardown locks
  // the mutexes SDL is freeing).
  void push(SDL_Event& e) {
    std::lock_guard lock(mutex_);
    if (stopped_) throw PlayerStopped{};
    SDL_PushEvent(&e);
    pushed_frame_ = frames_;
  }
  void motion(int x, int y) {
    SDL_Event e = pointer_.move(x, y);
    push(e);
    hold(12);
  }
  // The time SDL stamped on the press or release, as the game reads it.
  std::uint32_t mouse_button(std::uint32_t type, int button) {
    SDL_Event e = pointer_.button(type == SDL_MOUSEBUTTONDOWN, button);
    push(e);
    return e.common.timestamp;
  }
  void key_event(std::uint32_t type, SDL_Scancode scan, SDL_Keycode sym) {
    SDL_Event e = PointerEvents::key(type == SDL_KEYDOWN, scan, sym);
    push(e);
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::function<bool()> pending_;
  const char* step_ = "";
  std::atomic<const char*> waiting_on_{"the program's start"};
  bool end_expected_ = false;
  bool must_ = false, answered_ = false, result_ = false, stopped_ = false, fresh_ = false;
  Allowance allowed_ = STEP;
  WaitCount count_;
  int frames_ = 0, pushed_frame_ = 0;
  PointerEvents pointer_;
  int holds_ = 0;
};

}  // namespace program_frames
