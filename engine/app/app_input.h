#pragma once
// The part of the input devices that the frame loop and the application's
// keyboard commands use. The full input module registers its own version;
// until then BasicInput serves it from the window's key, text and mouse-button
// events.
#include <cstdint>

#include "platform/window/window_event.h"

// Match flags of a key chord (the letter's key under the current modifiers).
constexpr std::uint16_t CHORD_SHIFT = 0x0002;  // Shift down (else up)
constexpr std::uint16_t CHORD_ANY_SHIFT = 0x0200;
constexpr std::uint16_t CHORD_CTRL = 0x0004;  // Ctrl down (else up)
constexpr std::uint16_t CHORD_ANY_CTRL = 0x0400;
constexpr std::uint16_t CHORD_ALT = 0x0008;  // Alt down (else up)
constexpr std::uint16_t CHORD_ANY_ALT = 0x0800;
constexpr std::uint16_t CHORD_KEYPAD = 0x0010;  // a keypad key (else not)
constexpr std::uint16_t CHORD_ANY_KEYPAD = 0x4000;
constexpr std::uint16_t CHORD_ALT_LETTER = 0x0108;
constexpr std::uint16_t CHORD_ALT_SHIFT_LETTER = 0x010A;

class AppInput {
 public:
  virtual ~AppInput() = default;

  // A key, text or mouse-button event of the window.
  virtual void window_event(const platform::WindowEvent&) {}

  virtual bool poll() = 0;
  virtual void flush() = 0;
  // The next queued event becomes the current one; false when none waits.
  virtual bool next_event() = 0;
  // The current event is a press of mouse button 1-3: its click count, else 0.
  virtual int pressed(int button) const = 0;
  // The current key press's character (0 for none, and for presses with Ctrl or Alt).
  virtual std::uint32_t current_character() const = 0;
  // The current key is `letter` with the modifiers the flags ask for.
  virtual bool chord(char letter, std::uint16_t flags) const = 0;
  // This frame's mouse movement becomes last frame's.
  virtual void end_frame_movement() {}

  virtual void suspend() {}
  virtual void resume() {}
  virtual bool cursor_visible() const = 0;
  virtual void hide_cursor() = 0;
  virtual void show_cursor() = 0;
  virtual void set_mouse_position(int x, int y) = 0;
  // On activation: the cursor's current picture is selected again.
  virtual void reselect_cursor() {}
};

AppInput& app_input();
// nullptr puts the built-in BasicInput back.
void set_app_input(AppInput* input);

// True when the modifier tests of `flags` pass for `modifiers` and `keypad`.
bool chord_modifiers_match(std::uint16_t modifiers, bool keypad, std::uint16_t flags);
