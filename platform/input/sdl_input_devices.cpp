#include "platform/input/sdl_input_devices.h"

#include "platform/clock/clock.h"
#include "platform/input/key_codes.h"
#include "platform/input/pointer_warp.h"
#include "platform/input/sdl_controller_device.h"

namespace platform {

bool SdlInputDevices::start(SDL_Window* window) {
  stop();
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
  // Controllers are optional: without the joystick service there are none.
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  window_ = window;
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
  // The mouse belongs to the game while acquired: the pointer stays in the window.
  if (!mouse_acquired_ && window_) SDL_SetWindowMouseGrab(window_, SDL_TRUE);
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
  if (mouse_acquired_ && window_) SDL_SetWindowMouseGrab(window_, SDL_FALSE);
  mouse_acquired_ = false;
  mouse_items_.clear();
}

void SdlInputDevices::unacquire_keyboard() {
  std::lock_guard lock(mutex_);
  keyboard_acquired_ = false;
  key_items_.clear();
}

void SdlInputDevices::add_item(std::deque<DeviceItem>& buffer, std::size_t limit, std::uint32_t object,
                               std::uint32_t data) {
  // A full buffer loses the newest items, as a device buffer that overflows.
  if (buffer.size() >= limit) return;
  buffer.push_back({object, data, time_ms(), ++sequence_});
}

void SdlInputDevices::accept_event(const SDL_Event& event) {
  std::lock_guard lock(mutex_);
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      if (mouse_acquired_) accept_mouse(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (keyboard_acquired_) accept_key(event.key);
      break;
    default:
      break;
  }
}

void SdlInputDevices::accept_mouse(const SDL_Event& event) {
  const std::size_t limit = MOUSE_BUFFER_ITEMS;
  if (event.type == SDL_MOUSEMOTION) {
    if (take_pointer_warp(event.motion.x, event.motion.y)) return;
    if (event.motion.xrel)
      add_item(mouse_items_, limit, MOUSE_X, static_cast<std::uint32_t>(event.motion.xrel));
    if (event.motion.yrel)
      add_item(mouse_items_, limit, MOUSE_Y, static_cast<std::uint32_t>(event.motion.yrel));
  } else if (event.type == SDL_MOUSEWHEEL) {
    std::int32_t notches = event.wheel.y;
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    if (notches) add_item(mouse_items_, limit, MOUSE_WHEEL, static_cast<std::uint32_t>(notches * 120));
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
    add_item(mouse_items_, limit, object, event.type == SDL_MOUSEBUTTONDOWN ? ITEM_DOWN : 0);
  }
}

void SdlInputDevices::accept_key(const SDL_KeyboardEvent& key) {
  // The system's auto-repeat is not a change of the key.
  if (key.repeat) return;
  std::uint8_t code = key_code_from_sdl(key.keysym.scancode);
  if (!code) return;
  add_item(key_items_, KEYBOARD_BUFFER_ITEMS, code, key.state == SDL_PRESSED ? ITEM_DOWN : 0);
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
  int px = 0, py = 0;
  SDL_GetMouseState(&px, &py);
  x = px;
  y = py;
}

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
