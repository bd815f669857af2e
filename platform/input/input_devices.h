#pragma once
// The system mouse, keyboard and game controllers as the engine's input reads
// them: buffered items for mouse and keyboard, states for the controllers.
// The SDL version turns SDL events into items; tests use a scripted fake.
#include <cstdint>

#include "platform/input/controller_device.h"
#include "platform/input/device_item.h"

namespace platform {

constexpr int MAX_CONTROLLERS = 4;

class InputDevices {
 public:
  virtual ~InputDevices() = default;

  // Acquired devices collect items; false when the device cannot be had now.
  virtual bool acquire_mouse() = 0;
  virtual bool acquire_keyboard() = 0;
  virtual void unacquire_mouse() = 0;
  virtual void unacquire_keyboard() = 0;

  // Moves up to `max` buffered items, oldest first, into `items`; the count.
  virtual int read_mouse(DeviceItem* items, int max) = 0;
  virtual int read_keyboard(DeviceItem* items, int max) = 0;

  virtual LockKeys lock_keys() = 0;
  // Where the system pointer is, in the pixels of the game's picture.
  virtual void pointer_position(std::int32_t& x, std::int32_t& y) = 0;
  // True when the mouse's movement items are the system pointer's own moves
  // in picture pixels (a window sharing the desktop's pointer): the input then
  // takes them as they are, so that the game's cursor stays on the pointer.
  // False when they are the mouse's raw movement (full screen).
  virtual bool follows_system_pointer() { return false; }
  // Wheel units of one notch; 0 when the system does not say.
  virtual std::uint32_t wheel_step() = 0;

  // Attached controllers in the order the system lists them.
  virtual int controller_count() = 0;
  // Opens controller i (0-based); null when it cannot be opened. The caller owns it.
  virtual ControllerDevice* open_controller(int i) = 0;
};

}  // namespace platform
