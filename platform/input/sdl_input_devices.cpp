#include "platform/input/sdl_input_devices.h"

#include "platform/clock/clock.h"
#include "platform/input/key_codes.h"
#include "platform/input/pointer_warp.h"
#include "platform/input/sdl_controller_device.h"
#include "platform/input/sdl_pointer.h"
#include "platform/input/x11_event_time.h"

namespace platform {

bool SdlInputDevices::start(SDL_Window* window) {
  stop();
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
  // Controllers are optional: without the joystick service there are none.
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  window_ = window;
  pointer_known_ = false;
  clock_offset_known_ = server_offset_known_ = server_time_waiting_ = false;
  SDL_AddEventWatch(&SdlInputDevices::watch, this);
  started_ = true;
  return true;
}

void SdlInputDevices::stop() {
  if (!started_) return;
  unacquire_mouse();
  unacquire_keyboard();
  SDL_DelEventWatch(&SdlInputDevices::watch, this);
  if (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  started_ = false;
  window_ = nullptr;
}

int SdlInputDevices::watch(void* self, SDL_Event* event) {
  static_cast<SdlInputDevices*>(self)->accept_event(*event);
  return 1;
}

bool SdlInputDevices::acquire_mouse() {
  std::lock_guard lock(mutex_);
  // In full screen the mouse belongs to the game while acquired and the
  // pointer stays in the window; a window leaves the desktop's pointer free.
  if (!mouse_acquired_ && window_ && !window_shares_pointer(window_)) {
    SDL_SetWindowMouseGrab(window_, SDL_TRUE);
    grabbed_ = true;
  }
  if (!pointer_known_) {
    // The input starts where the pointer is; later movement counts from
    // there, also across a time unacquired, in which the game's position
    // stays where it was.
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    pointer_in_picture(window_, wx, wy, true, pointer_x_, pointer_y_);
    pointer_known_ = true;
  }
  mouse_acquired_ = true;
  return true;
}

bool SdlInputDevices::acquire_keyboard() {
  std::lock_guard lock(mutex_);
  keyboard_acquired_ = true;
  return true;
}

void SdlInputDevices::unacquire_mouse() {
  std::lock_guard lock(mutex_);
  if (grabbed_ && window_) SDL_SetWindowMouseGrab(window_, SDL_FALSE);
  grabbed_ = false;
  mouse_acquired_ = false;
  mouse_items_.clear();
}

void SdlInputDevices::unacquire_keyboard() {
  std::lock_guard lock(mutex_);
  keyboard_acquired_ = false;
  key_items_.clear();
}

void SdlInputDevices::add_item(std::deque<DeviceItem>& buffer, std::size_t limit, std::uint32_t object,
                               std::uint32_t data, std::uint32_t time) {
  // A full buffer loses the newest items, as a device buffer that overflows.
  if (buffer.size() >= limit) return;
  buffer.push_back({object, data, time, ++sequence_});
}

std::uint32_t SdlInputDevices::item_time(const SDL_Event& event) {
  // The event's own time, not the time it was read: a press and its release
  // read together in one slow frame keep the time between them. The window
  // system's time where it told one for this button or key, else SDL's.
  const bool button_or_key = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                             event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
  if (button_or_key && server_time_waiting_) {
    server_time_waiting_ = false;
    if (!server_offset_known_) {
      server_offset_ = time_ms() - server_time_;
      server_offset_known_ = true;
    }
    return server_time_ + server_offset_;
  }
  if (event.common.timestamp == 0) return time_ms();
  if (!clock_offset_known_) {
    clock_offset_ = time_ms() - SDL_GetTicks();
    clock_offset_known_ = true;
  }
  return event.common.timestamp + clock_offset_;
}

void SdlInputDevices::accept_event(const SDL_Event& event) {
  std::lock_guard lock(mutex_);
  if (x11_input_time(event, server_time_)) {
    server_time_waiting_ = true;
    return;
  }
  const std::uint32_t time = item_time(event);
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      if (mouse_acquired_) accept_mouse(event, time);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (keyboard_acquired_) accept_key(event.key, time);
      break;
    default:
      break;
  }
}

void SdlInputDevices::accept_mouse(const SDL_Event& event, std::uint32_t time) {
  const std::size_t limit = MOUSE_BUFFER_ITEMS;
  if (event.type == SDL_MOUSEMOTION) {
    accept_motion(event.motion, time);
  } else if (event.type == SDL_MOUSEWHEEL) {
    std::int32_t notches = event.wheel.y;
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches) add_item(mouse_items_, limit, MOUSE_WHEEL, static_cast<std::uint32_t>(notches * 120), time);
  } else {
    std::uint32_t object;
    switch (event.button.button) {
      case SDL_BUTTON_LEFT:
        object = MOUSE_BUTTON_0;
        break;
      case SDL_BUTTON_RIGHT:
        object = MOUSE_BUTTON_1;
        break;
      case SDL_BUTTON_MIDDLE:
        object = MOUSE_BUTTON_2;
        break;
      default:
        return;
    }
    add_item(mouse_items_, limit, object, event.type == SDL_MOUSEBUTTONDOWN ? ITEM_DOWN : 0, time);
  }
}

void SdlInputDevices::accept_motion(const SDL_MouseMotionEvent& motion, std::uint32_t time) {
  std::int32_t x = 0, y = 0;
  if (take_pointer_warp(motion.x, motion.y, x, y)) {
    pointer_x_ = x;
    pointer_y_ = y;
    return;
  }
  std::int32_t dx = motion.xrel, dy = motion.yrel;
  if (window_shares_pointer(window_)) {
    // The movement is the pointer's own, from where it was last told.
    pointer_in_picture(window_, motion.x, motion.y, true, x, y);
    dx = x - pointer_x_;
    dy = y - pointer_y_;
    pointer_x_ = x;
    pointer_y_ = y;
  }
  if (dx) add_item(mouse_items_, MOUSE_BUFFER_ITEMS, MOUSE_X, static_cast<std::uint32_t>(dx), time);
  if (dy) add_item(mouse_items_, MOUSE_BUFFER_ITEMS, MOUSE_Y, static_cast<std::uint32_t>(dy), time);
}

void SdlInputDevices::accept_key(const SDL_KeyboardEvent& key, std::uint32_t time) {
  // The system's auto-repeat is not a change of the key.
  if (key.repeat) return;
  std::uint8_t code = key_code_from_sdl(key.keysym.scancode);
  if (!code) return;
  add_item(key_items_, KEYBOARD_BUFFER_ITEMS, code, key.state == SDL_PRESSED ? ITEM_DOWN : 0, time);
}

int SdlInputDevices::take_items(std::deque<DeviceItem>& buffer, DeviceItem* items, int max) {
  int n = 0;
  while (n < max && !buffer.empty()) {
    items[n++] = buffer.front();
    buffer.pop_front();
  }
  return n;
}

int SdlInputDevices::read_mouse(DeviceItem* items, int max) {
  // Brings the system's pending events in (and through the watch) first.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_PumpEvents();
  std::lock_guard lock(mutex_);
  return mouse_acquired_ ? take_items(mouse_items_, items, max) : 0;
}

int SdlInputDevices::read_keyboard(DeviceItem* items, int max) {
  std::lock_guard lock(mutex_);
  return keyboard_acquired_ ? take_items(key_items_, items, max) : 0;
}

LockKeys SdlInputDevices::lock_keys() {
  SDL_Keymod mod = SDL_GetModState();
  return {(mod & KMOD_NUM) != 0, (mod & KMOD_CAPS) != 0, (mod & KMOD_SCROLL) != 0};
}

void SdlInputDevices::pointer_position(std::int32_t& x, std::int32_t& y) {
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  pointer_in_picture(window_, wx, wy, true, x, y);
}

bool SdlInputDevices::follows_system_pointer() { return window_shares_pointer(window_); }

int SdlInputDevices::controller_count() {
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return 0;
  int n = SDL_NumJoysticks();
  return n > 0 ? n : 0;
}

ControllerDevice* SdlInputDevices::open_controller(int i) {
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return nullptr;
  SDL_Joystick* joystick = SDL_JoystickOpen(i);
  return joystick ? new SdlControllerDevice(joystick) : nullptr;
}

}  // namespace platform
