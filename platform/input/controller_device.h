#pragma once
// One game controller as the input reads it: a list of objects (axes, hats,
// buttons) with instance numbers, and a 272-byte state in the extended
// joystick layout: axes at instance x 4 (X, Y, Z, Rx, Ry, Rz, two sliders),
// hats at 32 + instance x 4 (hundredths of a degree, 0xFFFFFFFF centred),
// buttons at 48 + instance (bit 0x80 pressed), velocities and forces after.
#include <cstdint>

namespace platform {

constexpr int CONTROLLER_STATE_SIZE = 272;
constexpr int CONTROLLER_AXIS_SLOTS = 8;
constexpr int CONTROLLER_HAT_SLOTS = 4;
constexpr int CONTROLLER_BUTTON_SLOTS = 128;
constexpr std::uint32_t HAT_OFFSET = 32;
constexpr std::uint32_t BUTTON_OFFSET = 48;
constexpr std::uint32_t HAT_CENTRED = 0xFFFFFFFFu;

enum class ControllerObjectType : std::uint8_t { axis, button, hat, other };
enum class AxisKind : std::uint8_t { x, y, z, rx, ry, rz, slider, other };

struct ControllerObject {
  ControllerObjectType type = ControllerObjectType::other;
  AxisKind axis = AxisKind::other;  // axes only
  std::uint32_t instance = 0;
};

class ControllerDevice {
 public:
  virtual ~ControllerDevice() = default;

  virtual int object_count() const = 0;
  virtual ControllerObject object(int i) const = 0;
  // The value range of an axis; false when the device cannot tell.
  virtual bool axis_range(std::uint32_t instance, std::int32_t& minimum, std::int32_t& maximum) const = 0;

  virtual bool acquire() = 0;
  virtual void unacquire() = 0;
  // Brings the state up to date; false when the device must be acquired first.
  virtual bool poll() = 0;
  virtual bool read_state(std::uint8_t (&state)[CONTROLLER_STATE_SIZE]) = 0;
};

}  // namespace platform
