#pragma once
// The mouse, the keyboard and up to four game controllers. Each poll reads
// the devices' buffered items, keeps the mouse position, buttons, keys and
// lock keys, and turns every button and key change into an event of a small
// ring queue; the frame takes one event at a time and the panels ask
// questions about it and about the live state.
#include <cstdint>

#include "engine/app/controller.h"
#include "engine/app/input_event.h"
#include "platform/input/input_devices.h"

constexpr int INPUT_RING_SIZE = 20;
constexpr std::uint32_t DOUBLE_CLICK_TIME = 300;
constexpr std::int32_t DOUBLE_CLICK_DISTANCE = 5;
constexpr std::uint32_t CLICK_TIME = 200;
constexpr int ANY_BUTTON = 4;

// The mouse area and wheel range of the current screen layout.
struct ScreenArea {
  std::int32_t left = 0, top = 0, right = 1023, bottom = 767;
  std::int32_t wheel_min = 0, wheel_max = 100;
};

struct Point {
  std::int32_t x = 0, y = 0;
};

// True when (x, y) lies on the inner side of all three edges (bounds included).
bool point_in_triangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                       std::int32_t y3, std::int32_t x, std::int32_t y);

class Input {
 public:
  Input() { clear(); }
  ~Input() { release(); }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Lifecycle and polling. The devices stay owned by the caller.
  void create(platform::InputDevices* input_devices);
  void release();
  void suspend();
  void resume();
  bool poll();
  void flush();
  bool next_event();
  void clear_buttons();

  // The screen layout gives the mouse area; the bounds are reset to it.
  void set_screen_area(const ScreenArea& area);
  void set_mouse_speed_factor(float factor) { mouse_speed_factor = factor; }

  // Position and cursor.
  void set_mouse_position(std::int32_t x, std::int32_t y, std::int32_t wheel);
  void hide_cursor();
  void show_cursor();
  void set_cursor_area(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void reset_cursor_area();
  std::int32_t press_x(int button) const;
  std::int32_t press_y(int button) const;
  bool mouse_in_rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const;
  bool mouse_in_triangle(const Point (&corners)[3]) const;
  std::int32_t scale_mouse_delta(std::int32_t raw) const;
  // Limits inside the screen area, mode 0 rectangle or 1 diamond; the position follows.
  void set_bounds(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  std::int32_t mode);
  void reset_bounds();

  // Questions about the current event (button 1-3, or ANY_BUTTON).
  int pressed(int button) const;
  int pressed_in(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                 int button) const;
  int pressed_in_triangle(const Point (&corners)[3], int button) const;
  int double_clicked_in(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                        int button) const;
  int double_clicked_in_triangle(const Point (&corners)[3], int button) const;
  int press_count_in(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                     int button) const;
  int press_count_in_triangle(const Point (&corners)[3], int button) const;
  int released(int button) const;
  int released_in(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  int button) const;
  int released_in_triangle(const Point (&corners)[3], int button) const;
  int clicked(int button) const;
  int clicked_in(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                 int button) const;
  int clicked_in_triangle(const Point (&corners)[3], int button) const;
  bool key_pressed(std::int32_t character) const;
  bool key_pressed_twice(std::int32_t character) const;

  // Questions about the live state.
  int button_held(int button) const;
  int held_in_for(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, int button,
                  std::uint32_t ms) const;
  int button_down_in(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                     int button) const;
  int key_repeat_count() const;

  // Reads the controllers and queues their button changes; true when one was queued.
  bool poll_controllers(int number = -1);
  // Handles one keyboard item; true when it queued an event.
  bool poll_keyboard(std::int32_t scan_code, std::uint32_t data, std::uint32_t time);

  // Fields other parts read directly.
  std::uint8_t created = 0;
  std::uint8_t suspended = 0;
  std::uint8_t resumed = 0;
  platform::InputDevices* devices = nullptr;
  std::uint32_t wheel_step = 120;
  float mouse_speed_factor = 1.0f;
  std::int32_t mouse_x = 0, mouse_y = 0;
  std::int32_t wheel_position = 0;
  std::int32_t button_states[3] = {};
  std::int32_t movement_x = 0, movement_y = 0, movement_wheel = 0;
  std::int32_t last_movement_x = 0, last_movement_y = 0, last_movement_wheel = 0;
  std::uint8_t key_table[255] = {};
  std::uint16_t modifiers = 0;
  std::uint16_t arrows = 0;
  ControllerState controller_states[platform::MAX_CONTROLLERS];
  Controller controllers[platform::MAX_CONTROLLERS];
  std::int32_t bound_left = 0, bound_top = 0, bound_right = 0, bound_bottom = 0;
  std::int32_t wheel_min = 0, wheel_max = 0;
  std::int32_t bounds_mode = 0;
  std::int32_t acceleration_threshold = 8;
  std::uint32_t key_repeat_delay = 250;
  std::uint32_t key_repeat_interval = 50;
  std::int32_t cursor_offset_x = 0, cursor_offset_y = 0;
  CurrentEvent current;
  ButtonRecord buttons[3];
  std::uint8_t held[3] = {};
  std::uint32_t held_since[3] = {};
  std::int32_t last_key = 0;
  std::int32_t last_key_character = 0;
  std::uint32_t last_key_time = 0;
  std::uint32_t last_poll_time = 0;
  InputEvent ring[INPUT_RING_SIZE];
  std::int32_t write_index = 0, read_index = 0;

  // Arrow word bits.
  static constexpr std::uint16_t ARROW_LEFT = 1, ARROW_RIGHT = 2, ARROW_UP = 4, ARROW_DOWN = 8;

 private:
  void clear();
  void read_lock_keys();
  void find_controllers();
  void clamp_position();
  // `one_to_one`: the items are the system pointer's own moves (a window),
  // taken unscaled so that the game's cursor stays on the pointer.
  void handle_mouse_item(const platform::DeviceItem& item, bool one_to_one, bool& moved, bool& queued);
  bool queue_event(std::int32_t kind, std::uint32_t time, std::int32_t key, std::uint8_t controller = 0,
                   std::uint8_t controller_button = 0);
  bool ring_full() const;
  bool take_event(const InputEvent& e);
  void take_press(const InputEvent& e, int b);
  void take_key_press(const InputEvent& e);
  void place_cursor();
  // The current event as a mouse button event of `button` (1-3 or any); its 0-based index or -1.
  int event_button(int button, bool press) const;

  ScreenArea screen_;
  // Character and time of the previous key press, kept across its release.
  std::int32_t previous_press_character_ = 0;
  std::uint32_t previous_press_time_ = 0;
};

extern Input input;
