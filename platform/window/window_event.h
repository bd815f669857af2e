#pragma once
// What the window system tells the application: the few window messages the
// game cares about, plus the raw key, text and mouse-button events that the
// input layer turns into its own queue.
#include <cstdint>

namespace platform {

enum class WindowEventKind : std::uint8_t {
  none,
  close,         // the player asked to close the window
  focus_gained,  // the application became active
  focus_lost,    // the application became inactive
  exposed,       // the window must be drawn again
  minimized,
  restored,
  quit,  // the whole program must end (last window closed, SIGTERM, SIGINT)
  key_down,
  key_up,
  text,  // one character typed
  mouse_down,
  mouse_up,
};

// Modifier bits as the input layer keeps them.
constexpr std::uint16_t MOD_LSHIFT = 0x0001;
constexpr std::uint16_t MOD_RSHIFT = 0x0002;
constexpr std::uint16_t MOD_LCTRL = 0x0004;
constexpr std::uint16_t MOD_RCTRL = 0x0008;
constexpr std::uint16_t MOD_LALT = 0x0010;
constexpr std::uint16_t MOD_RALT = 0x0020;
constexpr std::uint16_t MOD_NUM = 0x0040;
constexpr std::uint16_t MOD_CAPS = 0x0080;
constexpr std::uint16_t MOD_SHIFT = MOD_LSHIFT | MOD_RSHIFT;
constexpr std::uint16_t MOD_CTRL = MOD_LCTRL | MOD_RCTRL;
constexpr std::uint16_t MOD_ALT = MOD_LALT | MOD_RALT;

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::none;
  std::uint32_t time = 0;       // ms, the clock of platform/clock
  std::uint16_t modifiers = 0;  // MOD_* bits at the time of the event
  std::int32_t key = 0;         // key events: the key's symbol, lower case for letters and digits
  std::int32_t scan_code = 0;   // key events: the physical key
  bool keypad = false;          // key events: a key of the numeric keypad
  std::uint32_t character = 0;  // text events: the character typed
  std::int32_t button = 0;      // mouse events: 1 left, 2 right, 3 middle
  std::int32_t x = 0, y = 0;    // mouse events: position in the client area
};

}  // namespace platform
