/*
 * Gathers what the mouse, keyboard and controllers deliver into one ring of events and answers
 * questions about them. poll reads the devices, updates the live position, modifiers and button
 * states, and queues events stamped with these values. next_event moves one event from the ring
 * into current and brings the press and release records up to date, which the questions about
 * presses, releases and clicks then read. A caller therefore polls, takes events until next_event
 * returns false, and asks its questions after each one.
 */
#include "engine/app/input.h"

#include <cstdlib>
#include <cstring>

#include "engine/app/cursor.h"
#include "engine/app/key_names.h"
#include "engine/core/error_reporter.h"
#include "platform/clock/clock.h"
#include "platform/input/key_codes.h"

Input input;

namespace {

// Clamp that tolerates crossed limits (a diamond narrowed to nothing): the middle.
std::int32_t clamp_between(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  // Limits of 10 and 4 give 10 + (-6) / 2 = 7, whatever the value.
  if (lo > hi) return lo + (hi - lo) / 2;
  return v < lo ? lo : (v > hi ? hi : v);
}

bool in_rect(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top, std::int32_t right,
             std::int32_t bottom) {
  // All four edges belong to the rectangle, so left equal to right is one pixel wide.
  return x >= left && x <= right && y >= top && y <= bottom;
}

bool in_triangle(const Point (&c)[3], std::int32_t x, std::int32_t y) {
  return point_in_triangle(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, x, y);
}

}  // namespace

bool point_in_triangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                       std::int32_t y3, std::int32_t x, std::int32_t y) {
  // 64 bits: screen coordinates from callers are small, but nothing promises it.
  auto edge = [x, y](std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
    // The sign tells on which side of the edge the point lies; 0 is on the edge and counts as
    // inside. The corners must run clockwise on a screen whose y grows downwards. For (0,0),
    // (10,0), (0,10) and the point (2,2) the three values are 20, 60 and 20, so it is inside.
    return (ax - x) * (by - ay) - (ay - y) * (bx - ax) >= 0;
  };
  return edge(x1, y1, x2, y2) && edge(x2, y2, x3, y3) && edge(x3, y3, x1, y1);
}

void Input::clear() {
  // This merely forgets the input devices. release is what gives the mouse and keyboard back.
  devices = nullptr;
  created = suspended = resumed = 0;
  wheel_step = 120;
  mouse_speed_factor = 1.0f;
  acceleration_threshold = 8;
  // Both times are in milliseconds: the wait before a held key repeats, then the time between
  // repeats.
  key_repeat_delay = 250;
  key_repeat_interval = 50;
  for (int s = 0; s < platform::MAX_CONTROLLERS; ++s) {
    controllers[s].detach();
    controller_states[s] = ControllerState{};
  }
  write_index = read_index = 0;
}

// ---- Lifecycle ----

void Input::create(platform::InputDevices* input_devices) {
  if (!input_devices) {
    error_reporter.fatal("Failed creating the input devices");
    return;
  }
  devices = input_devices;
  // The position starts where the system's pointer already is; reset_bounds below pulls it into
  // the screen area.
  devices->pointer_position(mouse_x, mouse_y);
  // The wheel starts in the middle of its range: limits of 0 and 100 give 50.
  wheel_position = screen_.wheel_min + (screen_.wheel_max - screen_.wheel_min) / 2;
  devices->acquire_mouse();
  devices->acquire_keyboard();
  read_lock_keys();
  find_controllers();
  reset_bounds();
  cursor_offset_x = cursor_offset_y = 0;
  write_index = read_index = 0;
  wheel_step = devices->wheel_step();
  // A device that reports no step gets the same default as clear.
  if (wheel_step == 0) wheel_step = 120;
  last_poll_time = platform::time_ms();
  suspended = 0;
  // Set at the end, because poll, suspend and resume take it to mean that devices can be used.
  created = 1;
}

void Input::release() {
  created = 0;
  for (Controller& c : controllers) {
    // A controller is given back before detach lets go of it.
    if (c.device) c.device->unacquire();
    c.detach();
  }
  if (devices) {
    devices->unacquire_keyboard();
    devices->unacquire_mouse();
  }
  // With the pointer null a second release skips the mouse and keyboard.
  devices = nullptr;
}

void Input::suspend() {
  if (suspended) return;
  // The state is recorded even before create, so that suspend and resume stay paired; the devices
  // are touched only once they exist.
  suspended = 1;
  if (!created) return;
  for (Controller& c : controllers)
    if (c.device) c.device->unacquire();
  devices->unacquire_mouse();
  devices->unacquire_keyboard();
}

void Input::resume() {
  if (!suspended) return;
  suspended = 0;
  if (!created) return;
  devices->acquire_mouse();
  devices->acquire_keyboard();
  for (Controller& c : controllers)
    if (c.device) c.device->acquire();
  // The lock keys are not read here but at the next poll, which sees this flag.
  resumed = 1;
}

void Input::read_lock_keys() {
  // Without devices all three locks count as off.
  platform::LockKeys locks = devices ? devices->lock_keys() : platform::LockKeys{};
  modifiers = 0;
  if (locks.num) modifiers |= MOD_NUM_LOCK;
  if (locks.caps) modifiers |= MOD_CAPS_LOCK;
  if (locks.scroll) modifiers |= MOD_SCROLL_LOCK;
  // Insert has no lock state to read, so it starts as on and is flipped by each press.
  modifiers |= MOD_INSERT;
  arrows = 0;
  // Keys held before this point are forgotten along with the arrows and the shift, control and alt
  // bits.
  std::memset(key_table, 0, sizeof key_table);
}

void Input::find_controllers() {
  for (int s = 0; s < platform::MAX_CONTROLLERS; ++s) {
    controllers[s].detach();
    controller_states[s] = ControllerState{};
    // Each state keeps the address of the controller in the same slot, even while that slot is
    // empty.
    controller_states[s].controller = &controllers[s];
  }
  int count = devices->controller_count();
  for (int i = 0; i < count; ++i) {
    // The first empty slot is taken, so a controller that fails to open leaves no gap: if device 0
    // fails, device 1 goes into slot 0.
    int slot = 0;
    while (slot < platform::MAX_CONTROLLERS && controllers[slot].device) ++slot;
    if (slot == platform::MAX_CONTROLLERS) break;
    std::unique_ptr<platform::ControllerDevice> device(devices->open_controller(i));
    // A device that cannot be acquired is destroyed here, as the unique_ptr goes out of scope.
    if (!device || !device->acquire()) continue;
    controllers[slot].attach(std::move(device));
  }
}

// ---- Bounds and position ----

void Input::set_screen_area(const ScreenArea& area) {
  screen_ = area;
  // A new area also cancels any narrower bounds set before.
  reset_bounds();
}

void Input::reset_bounds() {
  bound_left = screen_.left;
  bound_top = screen_.top;
  bound_right = screen_.right;
  bound_bottom = screen_.bottom;
  wheel_min = screen_.wheel_min;
  wheel_max = screen_.wheel_max;
  bounds_mode = 0;
  clamp_position();
}

void Input::set_bounds(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       std::int32_t mode) {
  // Requested bounds are pulled inside the screen area: a left of -50 on an area that starts at 0
  // becomes 0.
  bound_left = clamp_between(left, screen_.left, screen_.right);
  bound_top = clamp_between(top, screen_.top, screen_.bottom);
  bound_right = clamp_between(right, screen_.left, screen_.right);
  bound_bottom = clamp_between(bottom, screen_.top, screen_.bottom);
  // Mode 1 narrows the bounds to a diamond as the mouse moves; any other value means a plain
  // rectangle.
  bounds_mode = mode == 1 ? 1 : 0;
  clamp_position();
}

void Input::clamp_position() {
  mouse_x = clamp_between(mouse_x, bound_left, bound_right);
  mouse_y = clamp_between(mouse_y, bound_top, bound_bottom);
  wheel_position = clamp_between(wheel_position, wheel_min, wheel_max);
}

void Input::set_mouse_position(std::int32_t x, std::int32_t y, std::int32_t wheel) {
  std::int32_t old_x = mouse_x, old_y = mouse_y;
  mouse_x = clamp_between(x, bound_left, bound_right);
  mouse_y = clamp_between(y, bound_top, bound_bottom);
  wheel_position = clamp_between(wheel, wheel_min, wheel_max);
  // A change of the wheel alone does not move the pointer.
  if (mouse_x != old_x || mouse_y != old_y) place_cursor();
}

std::int32_t Input::scale_mouse_delta(std::int32_t raw) const {
  // The cast drops the fraction, so 3 at a factor of 0.5 gives 1. The threshold is compared with
  // the scaled value: with a factor of 1 and a threshold of 8, 7 stays 7, 8 becomes 16 and -8
  // becomes -16.
  auto scaled = static_cast<std::int32_t>(static_cast<float>(raw) * mouse_speed_factor);
  if (std::abs(static_cast<std::int64_t>(scaled)) >= acceleration_threshold) scaled *= 2;
  return scaled;
}

// The offset shifts the shown pointer only; the position used for events and hit tests stays
// unchanged.
void Input::place_cursor() { cursor.move_to(mouse_x + cursor_offset_x, mouse_y + cursor_offset_y); }

void Input::hide_cursor() {
  // The flag must be set before place_cursor, since Cursor::move_to reads it to decide whether to
  // show or hide the pointer.
  cursor.hidden = 1;
  place_cursor();
}

void Input::show_cursor() {
  cursor.hidden = 0;
  place_cursor();
}

// The system draws the pointer above everything: no area to keep clear.
void Input::set_cursor_area(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void Input::reset_cursor_area() {}

std::int32_t Input::press_x(int button) const {
  // Buttons are numbered from 1 to 3; any other number gives 0 instead of reading past the
  // records.
  return button >= 1 && button <= 3 ? buttons[button - 1].press_x : 0;
}
std::int32_t Input::press_y(int button) const {
  return button >= 1 && button <= 3 ? buttons[button - 1].press_y : 0;
}

bool Input::mouse_in_rect(std::int32_t left, std::int32_t top, std::int32_t right,
                          std::int32_t bottom) const {
  return in_rect(mouse_x, mouse_y, left, top, right, bottom);
}

bool Input::mouse_in_triangle(const Point (&corners)[3]) const {
  return in_triangle(corners, mouse_x, mouse_y);
}

// ---- Polling ----

bool Input::poll() {
  if (!created || suspended) return false;
  // Both devices are acquired anew at each poll; one that refuses is left out this time while the
  // other is still read.
  bool mouse_ok = devices->acquire_mouse();
  bool keyboard_ok = devices->acquire_keyboard();
  if (resumed) {
    // Keys may have changed while input was suspended, so the modifiers are rebuilt before the
    // first new item is handled.
    read_lock_keys();
    resumed = 0;
  }
  bool moved = false, queued = false;
  const bool one_to_one = devices->follows_system_pointer();
  static platform::DeviceItem mouse_items[platform::MOUSE_BUFFER_ITEMS];
  static platform::DeviceItem key_items[platform::KEYBOARD_BUFFER_ITEMS];
  // The second pass picks up what arrived during the first or did not fit into the buffers.
  // Stopping at two keeps a busy device from holding the frame.
  for (int pass = 0; pass < 2; ++pass) {
    int nm = mouse_ok ? devices->read_mouse(mouse_items, platform::MOUSE_BUFFER_ITEMS) : 0;
    int nk = keyboard_ok ? devices->read_keyboard(key_items, platform::KEYBOARD_BUFFER_ITEMS) : 0;
    if (nm <= 0 && nk <= 0) break;
    int i = 0, j = 0;
    while (i < nm || j < nk) {
      // Both lists are merged by sequence number, since an event copies the modifiers and position
      // in force when it is queued. With mouse items 1 and 4 and key items 2 and 3 the order is 1,
      // 2, 3, 4, so a click after Shift carries Shift. On a tie the mouse goes first.
      if (j >= nk || (i < nm && mouse_items[i].sequence <= key_items[j].sequence)) {
        handle_mouse_item(mouse_items[i++], one_to_one, moved, queued);
      } else {
        const platform::DeviceItem& k = key_items[j++];
        queued |= poll_keyboard(static_cast<std::int32_t>(k.object), k.data, k.time);
      }
    }
    last_poll_time = platform::time_ms();
  }
  queued |= poll_controllers(-1);
  // The pointer is placed once, after all items, rather than for each small movement.
  if (moved) place_cursor();
  // True means that an event was queued; movement or the wheel alone gives false.
  return queued;
}

void Input::handle_mouse_item(const platform::DeviceItem& item, bool one_to_one, bool& moved, bool& queued) {
  auto value = static_cast<std::int32_t>(item.data);
  bool down = item.data & platform::ITEM_DOWN;
  switch (item.object) {
    case platform::MOUSE_X: {
      // When the device follows the system's pointer its steps are taken as they are, because
      // scaling would make the two positions drift apart.
      movement_x = one_to_one ? value : scale_mouse_delta(value);
      mouse_x += movement_x;
      // In diamond mode the range of x shrinks by the distance of y from the middle. With bounds
      // of 0 to 100 both ways and y at 80, d is 30 and x may run from 30 to 70; at y 100 only 50
      // is left.
      std::int32_t d = bounds_mode == 1 ? std::abs(mouse_y - (bound_top + bound_bottom) / 2) : 0;
      mouse_x = clamp_between(mouse_x, bound_left + d, bound_right - d);
      moved = true;
      break;
    }
    case platform::MOUSE_Y: {
      movement_y = one_to_one ? value : scale_mouse_delta(value);
      mouse_y += movement_y;
      // The same narrowing with the axes exchanged, using the x that earlier items have already
      // updated.
      std::int32_t d = bounds_mode == 1 ? std::abs(mouse_x - (bound_left + bound_right) / 2) : 0;
      mouse_y = clamp_between(mouse_y, bound_top + d, bound_bottom - d);
      moved = true;
      break;
    }
    case platform::MOUSE_WHEEL:
      movement_wheel = value;
      // The wheel queues no event; callers see it through wheel_position and movement_wheel.
      wheel_position = clamp_between(wheel_position + value, wheel_min, wheel_max);
      break;
    case platform::MOUSE_BUTTON_0:
    case platform::MOUSE_BUTTON_1:
    case platform::MOUSE_BUTTON_2: {
      int b = static_cast<int>(item.object - platform::MOUSE_BUTTON_0);
      // This follows the device at once, whereas held changes only when the event is taken from
      // the ring. The bits are 1, 2 and 4 for the three buttons.
      button_states[b] = down ? (1 << b) : 0;
      // Adding b relies on the event kinds of the three buttons following one another in the same
      // order as the device's buttons.
      queued |= queue_event(down ? EVENT_LEFT_PRESS + b : EVENT_LEFT_RELEASE + b, item.time, 0);
      // Narrowed bounds last until the left button goes up. The release is queued first, so it
      // still carries the position within the old bounds.
      if (b == 0 && !down) reset_bounds();
      break;
    }
    default:
      break;
  }
}

bool Input::poll_keyboard(std::int32_t scan_code, std::uint32_t data, std::uint32_t time) {
  bool down = data & platform::ITEM_DOWN;
  bool queued = false;
  auto set_modifier = [this, down](std::uint16_t bit) {
    // Shift, control and alt change a bit that later events carry; they queue no event themselves.
    modifiers = down ? (modifiers | bit) : (modifiers & ~bit);
  };
  switch (scan_code) {
    case platform::KEY_LSHIFT:
      set_modifier(MOD_LEFT_SHIFT);
      break;
    case platform::KEY_RSHIFT:
      set_modifier(MOD_RIGHT_SHIFT);
      break;
    case platform::KEY_LCONTROL:
      set_modifier(MOD_LEFT_CTRL);
      break;
    case platform::KEY_RCONTROL:
      set_modifier(MOD_RIGHT_CTRL);
      break;
    case platform::KEY_LALT:
      set_modifier(MOD_LEFT_ALT);
      break;
    case platform::KEY_RALT:
      set_modifier(MOD_RIGHT_ALT);
      break;
    case platform::KEY_CAPITAL:
      // Lock keys flip on the press and ignore the release.
      if (down) modifiers ^= MOD_CAPS_LOCK;
      break;
    case platform::KEY_NUMLOCK:
      if (down) modifiers ^= MOD_NUM_LOCK;
      break;
    case platform::KEY_SCROLL:
      if (down) modifiers ^= MOD_SCROLL_LOCK;
      break;
    case platform::KEY_INSERT:
      if (down) {
        // Flipped before the event is queued, so the event already carries the new insert state.
        modifiers ^= MOD_INSERT;
        queued = queue_event(EVENT_KEY_PRESS, time, scan_code);
      }
      break;
    default:
      queued = queue_event(down ? EVENT_KEY_PRESS : EVENT_KEY_RELEASE, time, scan_code);
      break;
  }
  // Arrow keys have already queued their event above; in addition each has a bit that stays set
  // while the key is down.
  std::uint16_t arrow = 0;
  switch (scan_code) {
    case platform::KEY_LEFT:
      arrow = ARROW_LEFT;
      break;
    case platform::KEY_RIGHT:
      arrow = ARROW_RIGHT;
      break;
    case platform::KEY_UP:
      arrow = ARROW_UP;
      break;
    case platform::KEY_DOWN:
      arrow = ARROW_DOWN;
      break;
    default:
      break;
  }
  if (arrow) arrows = down ? (arrows | arrow) : (arrows & ~arrow);
  // An entry is 0x80 while the key is down and 0 otherwise; codes outside the range are not
  // recorded.
  if (scan_code >= 0 && scan_code < 255) key_table[scan_code] = static_cast<std::uint8_t>(data & 0x80);
  return queued;
}

bool Input::poll_controllers(int number) {
  bool queued = false;
  for (int s = 0; s < platform::MAX_CONTROLLERS; ++s) {
    // A negative number asks for all controllers, as poll does.
    if (number >= 0 && s != number) continue;
    platform::ControllerDevice* device = controllers[s].device.get();
    if (!device) continue;
    // A failed poll is followed by one attempt to acquire the device again. If that fails too, the
    // last known state stays and no events arise.
    if (!device->poll() && !device->acquire()) continue;
    std::uint8_t state[platform::CONTROLLER_STATE_SIZE];
    if (!device->read_state(state)) continue;
    // The old state is copied before it is overwritten, so that the two can be compared button by
    // button and only the changes queued.
    ControllerState old = controller_states[s];
    controller_states[s].read_from(state);
    for (int v = 0; v < VIRTUAL_BUTTONS; ++v) {
      int now = controller_states[s].virtual_button(v), before = old.virtual_button(v);
      if (now == before) continue;
      queued |= queue_event(now ? EVENT_CONTROLLER_PRESS : EVENT_CONTROLLER_RELEASE, platform::time_ms(), 0,
                            static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(v));
    }
  }
  return queued;
}

// ---- The queue ----

bool Input::ring_full() const { return (write_index + 1) % INPUT_RING_SIZE == read_index; }

bool Input::queue_event(std::int32_t kind, std::uint32_t time, std::int32_t key, std::uint8_t controller,
                        std::uint8_t controller_button) {
  // One place in the ring always stays empty, because equal indexes mean that it holds nothing.
  // When it is full the new event is dropped and the older ones are kept.
  if (ring_full()) return false;
  bool from_controller = kind == EVENT_CONTROLLER_PRESS || kind == EVENT_CONTROLLER_RELEASE;
  InputEvent& e = ring[write_index];
  e.kind = kind;
  e.time = time;
  // The values are copied now because the event may be taken much later, when the mouse and the
  // modifiers have moved on.
  e.modifiers = modifiers;
  e.x = mouse_x;
  e.y = mouse_y;
  e.key = key;
  e.controller = controller;
  e.controller_button = controller_button;
  // Mouse and keyboard events carry the state of the controller in slot 0.
  e.controller_state = controller_states[from_controller ? controller : 0];
  write_index = (write_index + 1) % INPUT_RING_SIZE;
  return true;
}

void Input::flush() {
  // A device that never stops delivering must not hold the program here.
  for (int i = 0; i < 1000 && poll(); ++i) {
  }
  // The queued events are dropped, but the position and modifiers that poll updated on the way
  // remain.
  read_index = write_index;
}

bool Input::next_event() {
  for (;;) {
    if (read_index == write_index) {
      // With these fields cleared the questions about the current event answer no, although kind
      // and time still hold the last event's values.
      current.key = 0;
      current.character = 0;
      current.mouse = 0;
      current.from_controller = 0;
      return false;
    }
    const InputEvent& e = ring[read_index];
    read_index = (read_index + 1) % INPUT_RING_SIZE;
    // Events that take_event refuses, such as key releases, are used up here without the caller
    // seeing them.
    if (take_event(e)) return true;
  }
}

bool Input::take_event(const InputEvent& e) {
  current.modifiers = e.modifiers;
  current.kind = e.kind;
  current.time = e.time;
  switch (e.kind) {
    case EVENT_LEFT_PRESS:
    case EVENT_RIGHT_PRESS:
    case EVENT_MIDDLE_PRESS:
      take_press(e, e.kind - EVENT_LEFT_PRESS);
      break;
    case EVENT_KEY_PRESS:
      take_key_press(e);
      break;
    case EVENT_CONTROLLER_PRESS:
    case EVENT_CONTROLLER_RELEASE:
      current.mouse = 0;
      current.key = current.character = 0;
      current.from_controller = 1;
      break;
    case EVENT_LEFT_RELEASE:
    case EVENT_RIGHT_RELEASE:
    case EVENT_MIDDLE_RELEASE: {
      ButtonRecord& r = buttons[e.kind - EVENT_LEFT_RELEASE];
      // The release is stored beside the press, not over it, so clicked can compare their times.
      r.release_time = e.time;
      r.release_x = e.x;
      r.release_y = e.y;
      current.key = current.character = 0;
      current.mouse = 1;
      current.from_controller = 0;
      held[e.kind - EVENT_LEFT_RELEASE] = 0;
      break;
    }
    case EVENT_KEY_RELEASE:
      // The release of a key ends the repeat that key_repeat_count reports. It is handled here and
      // not passed on.
      last_key = 0;
      last_key_character = 0;
      return false;
    default:
      return false;
  }
  current.controller = e.controller;
  current.controller_button = e.controller_button;
  current.controller_state = e.controller_state;
  return true;
}

void Input::take_press(const InputEvent& e, int b) {
  // Pressing another button breaks the series, so left, right, left are three single presses.
  for (int other = 0; other < 3; ++other)
    if (other != b) buttons[other].click_count = 0;
  ButtonRecord& r = buttons[b];
  // Each press is compared with the one just before it, in time and on both axes, so a quick
  // series counts 1, 2, 3 and so on. The unsigned time difference stays right when the clock
  // wraps.
  bool again = r.click_count > 0 && e.time - r.press_time < DOUBLE_CLICK_TIME &&
               std::abs(e.x - r.press_x) < DOUBLE_CLICK_DISTANCE &&
               std::abs(e.y - r.press_y) < DOUBLE_CLICK_DISTANCE;
  r.click_count = again ? r.click_count + 1 : 1;
  r.press_time = e.time;
  r.press_x = e.x;
  r.press_y = e.y;
  current.key = current.character = 0;
  current.mouse = 1;
  current.from_controller = 0;
  held[b] = 1;
  held_since[b] = e.time;
}

void Input::take_key_press(const InputEvent& e) {
  // The modifiers stored with the event are used, not the present ones, so a Shift let go since
  // then still counts.
  std::int32_t character = scan_code_char(e.key, e.modifiers, 0, MATCH_EVENT_CHARACTER);
  // Compared with the previous press, not with last_key_character: that one
  // is cleared by the release that always comes between two presses.
  bool again = character == previous_press_character_ && e.time - previous_press_time_ < DOUBLE_CLICK_TIME;
  current.key_press_count = again ? static_cast<std::int16_t>(current.key_press_count + 1) : 1;
  current.key = e.key;
  current.character = character;
  current.mouse = 0;
  current.from_controller = 0;
  // key_repeat_count works from these last_key values until a release clears them.
  last_key = e.key;
  last_key_character = character;
  last_key_time = e.time;
  previous_press_character_ = character;
  previous_press_time_ = e.time;
}

void Input::clear_buttons() {
  current.mouse = 0;
  // With the counts at 0 the next press starts a new series, and the release of a button still
  // down no longer passes as a click.
  for (ButtonRecord& r : buttons) r.click_count = 0;
}

// ---- Questions about the current event ----

int Input::event_button(int button, bool press) const {
  if (!current.mouse) return -1;
  int first = press ? EVENT_LEFT_PRESS : EVENT_LEFT_RELEASE;
  // Gives the index 0 to 2, or -1 when the current event is not a press or release of the wanted
  // button. A right press gives 1, which matches button 2 or ANY_BUTTON.
  int b = current.kind - first;
  if (b < 0 || b > 2) return -1;
  return (button == ANY_BUTTON || button == b + 1) ? b : -1;
}

int Input::pressed(int button) const {
  int b = event_button(button, true);
  // The result is the number of presses in the series, not the button: 2 on the second press of a
  // double click.
  return b < 0 ? 0 : buttons[b].click_count;
}

int Input::pressed_in(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                      int button) const {
  int b = event_button(button, true);
  // Only the first press of a series counts, so a double click does not trigger this twice.
  if (b < 0 || buttons[b].click_count != 1) return 0;
  // The result is the button's number from 1, which leaves 0 free to mean no.
  return in_rect(buttons[b].press_x, buttons[b].press_y, left, top, right, bottom) ? b + 1 : 0;
}

int Input::pressed_in_triangle(const Point (&corners)[3], int button) const {
  int b = event_button(button, true);
  if (b < 0 || buttons[b].click_count != 1) return 0;
  return in_triangle(corners, buttons[b].press_x, buttons[b].press_y) ? b + 1 : 0;
}

int Input::double_clicked_in(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                             int button) const {
  int b = event_button(button, true);
  // Exactly two: a third quick press is not another double click.
  if (b < 0 || buttons[b].click_count != 2) return 0;
  return in_rect(buttons[b].press_x, buttons[b].press_y, left, top, right, bottom) ? b + 1 : 0;
}

int Input::double_clicked_in_triangle(const Point (&corners)[3], int button) const {
  int b = event_button(button, true);
  if (b < 0 || buttons[b].click_count != 2) return 0;
  return in_triangle(corners, buttons[b].press_x, buttons[b].press_y) ? b + 1 : 0;
}

int Input::press_count_in(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                          int button) const {
  int b = event_button(button, true);
  // Here any press of a series counts, and the result is its place in the series instead of the
  // button.
  if (b < 0 || buttons[b].click_count <= 0) return 0;
  return in_rect(buttons[b].press_x, buttons[b].press_y, left, top, right, bottom) ? buttons[b].click_count
                                                                                   : 0;
}

int Input::press_count_in_triangle(const Point (&corners)[3], int button) const {
  int b = event_button(button, true);
  if (b < 0 || buttons[b].click_count <= 0) return 0;
  return in_triangle(corners, buttons[b].press_x, buttons[b].press_y) ? buttons[b].click_count : 0;
}

int Input::released(int button) const {
  int b = event_button(button, false);
  return b < 0 ? 0 : b + 1;
}

int Input::released_in(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       int button) const {
  int b = event_button(button, false);
  if (b < 0) return 0;
  // Where the button was pressed does not matter here.
  return in_rect(buttons[b].release_x, buttons[b].release_y, left, top, right, bottom) ? b + 1 : 0;
}

int Input::released_in_triangle(const Point (&corners)[3], int button) const {
  int b = event_button(button, false);
  if (b < 0) return 0;
  return in_triangle(corners, buttons[b].release_x, buttons[b].release_y) ? b + 1 : 0;
}

int Input::clicked(int button) const {
  int b = event_button(button, false);
  // The release that ends a double click has a count of 2 and is refused; one held for longer than
  // CLICK_TIME is refused below.
  if (b < 0 || buttons[b].click_count != 1) return 0;
  return buttons[b].release_time - buttons[b].press_time <= CLICK_TIME ? b + 1 : 0;
}

int Input::clicked_in(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                      int button) const {
  // Back from the button's number to the index; a 0 from clicked becomes -1.
  int b = clicked(button) - 1;
  if (b < 0) return 0;
  return in_rect(buttons[b].release_x, buttons[b].release_y, left, top, right, bottom) ? b + 1 : 0;
}

int Input::clicked_in_triangle(const Point (&corners)[3], int button) const {
  int b = clicked(button) - 1;
  if (b < 0) return 0;
  return in_triangle(corners, buttons[b].release_x, buttons[b].release_y) ? b + 1 : 0;
}

bool Input::key_pressed(std::int32_t character) const {
  // 0 stands for no character, so it must not match the cleared field of a mouse event. A quick
  // second press of the same character has a count of 2 and is left to key_pressed_twice.
  return character != 0 && current.character == character && current.key_press_count == 1;
}

bool Input::key_pressed_twice(std::int32_t character) const {
  return character != 0 && current.character == character && current.key_press_count == 2;
}

// ---- Questions about the live state ----

int Input::button_held(int button) const {
  // With ANY_BUTTON and several buttons held, the lowest number is returned.
  for (int b = 0; b < 3; ++b)
    if ((button == ANY_BUTTON || button == b + 1) && held[b]) return b + 1;
  return 0;
}

int Input::held_in_for(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       int button, std::uint32_t ms) const {
  std::uint32_t now = platform::time_ms();
  for (int b = 0; b < 3; ++b) {
    if (button != ANY_BUTTON && button != b + 1) continue;
    const ButtonRecord& r = buttons[b];
    // Both the press and the present position must lie inside. The count test lets clear_buttons
    // cancel a hold that is under way.
    if (held[b] && r.click_count > 0 && in_rect(r.press_x, r.press_y, left, top, right, bottom) &&
        mouse_in_rect(left, top, right, bottom) && now - r.press_time >= ms)
      return b + 1;
  }
  return 0;
}

int Input::button_down_in(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                          int button) const {
  if (!mouse_in_rect(left, top, right, bottom)) return 0;
  // button_states comes straight from the last poll, so this can answer before the press has been
  // taken from the ring.
  for (int b = 0; b < 3; ++b)
    if ((button == ANY_BUTTON || button == b + 1) && button_states[b]) return b + 1;
  return 0;
}

int Input::key_repeat_count() const {
  // No key is down as far as the events taken so far tell.
  if (!last_key) return 0;
  std::uint32_t held_ms = platform::time_ms() - last_key_time;
  if (held_ms < key_repeat_delay) return 1;
  // An interval of 0 would divide by zero below.
  std::uint32_t interval = key_repeat_interval ? key_repeat_interval : 1;
  // With a delay of 250 and an interval of 50, a key held for 100 ms gives 1, for 250 ms gives 2
  // and for 340 ms gives 2 + 90 / 50 = 3. The caller compares this with the count it saw before to
  // find new repeats.
  return static_cast<int>(2 + (held_ms - key_repeat_delay) / interval);
}
