#pragma once
// Scripted mouse and key events for the interface tests: each call makes one
// current event of `input`, as the frame would take it from the queue.
#include <cstdint>

#include "engine/app/input.h"

namespace scripted {

inline void reset() {
  input.current = CurrentEvent{};
  for (auto& b : input.buttons) b = ButtonRecord{};
  for (int b = 0; b < 3; ++b) input.held[b] = 0, input.button_states[b] = 0;
  input.movement_wheel = input.last_movement_wheel = 0;
  input.last_key = input.last_key_character = 0;
  input.mouse_x = input.mouse_y = 0;
}

inline void move(std::int32_t x, std::int32_t y) {
  input.mouse_x = x;
  input.mouse_y = y;
}

// No event this frame; the buttons keep their state.
inline void idle() { input.current = CurrentEvent{}; }

// Button 1 left, 2 right; clicks 2 is the second press of a double click.
inline void press(std::int32_t x, std::int32_t y, int button = 1, int clicks = 1) {
  idle();
  move(x, y);
  input.current.mouse = 1;
  input.current.kind = EVENT_LEFT_PRESS + button - 1;
  ButtonRecord& r = input.buttons[button - 1];
  r.press_x = x;
  r.press_y = y;
  r.click_count = clicks;
  input.held[button - 1] = 1;
  input.button_states[button - 1] = 1 << (button - 1);
}

inline void release(std::int32_t x, std::int32_t y, int button = 1) {
  idle();
  move(x, y);
  input.current.mouse = 1;
  input.current.kind = EVENT_LEFT_RELEASE + button - 1;
  ButtonRecord& r = input.buttons[button - 1];
  r.release_x = x;
  r.release_y = y;
  input.held[button - 1] = 0;
  input.button_states[button - 1] = 0;
}

inline void key_press(std::int32_t character) {
  idle();
  input.current.kind = EVENT_KEY_PRESS;
  input.current.character = character;
  input.current.key = character;
  input.current.key_press_count = 1;
  input.last_key = character;
  input.last_key_character = character;
}

inline void key_release() {
  idle();
  input.last_key = input.last_key_character = 0;
}

inline void wheel(std::int32_t now, std::int32_t before) {
  input.movement_wheel = now;
  input.last_movement_wheel = before;
}

}  // namespace scripted
