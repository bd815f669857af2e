#pragma once
// One queued change of a mouse button, a key or a controller button, with
// copies of what the readers ask about later in the frame.
#include <cstdint>

#include "engine/app/controller.h"

enum InputEventKind : std::int32_t {
  EVENT_NONE = 0,
  EVENT_LEFT_PRESS = 1,
  EVENT_RIGHT_PRESS = 2,
  EVENT_MIDDLE_PRESS = 3,
  EVENT_KEY_PRESS = 4,
  EVENT_CONTROLLER_PRESS = 5,
  EVENT_LEFT_RELEASE = 6,
  EVENT_RIGHT_RELEASE = 7,
  EVENT_MIDDLE_RELEASE = 8,
  EVENT_KEY_RELEASE = 9,
  EVENT_CONTROLLER_RELEASE = 10,
};

struct InputEvent {
  std::int32_t kind = EVENT_NONE;
  std::uint32_t time = 0;  // the device item's time stamp; controllers: the time of the poll
  std::uint16_t modifiers = 0;
  std::int32_t x = 0, y = 0;
  std::int32_t key = 0;
  std::uint8_t controller = 0;
  std::uint8_t controller_button = 0;
  ControllerState controller_state;
};

// The event last taken from the queue, as the readers see it.
struct CurrentEvent {
  std::uint16_t modifiers = 0;
  std::uint8_t mouse = 0;  // a mouse button press or release
  std::uint8_t from_controller = 0;
  std::int32_t kind = EVENT_NONE;
  std::int32_t key = 0;
  std::int32_t character = 0;
  std::int16_t key_press_count = 0;
  std::uint32_t time = 0;
  std::uint8_t controller = 0;
  std::uint8_t controller_button = 0;
  ControllerState controller_state;
};

// Per mouse button: its last press and release.
struct ButtonRecord {
  std::int32_t press_x = 0, press_y = 0;
  std::int32_t release_x = 0, release_y = 0;
  std::int32_t click_count = 0;
  std::uint32_t press_time = 0;
  std::uint32_t release_time = 0;
};
