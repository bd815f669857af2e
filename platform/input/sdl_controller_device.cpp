/*
 * Presents an SDL joystick as a flat object list and a fixed state block. The constructor settles
 * the axis, hat and button counts, and the later queries and reads rely on them, so an instance
 * number is both SDL's index and the slot in the block. poll refreshes SDL's data and read_state
 * copies what SDL last gathered. The object owns the joystick and closes it when destroyed.
 */
#include "platform/input/sdl_controller_device.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr AxisKind AXIS_KINDS[CONTROLLER_AXIS_SLOTS] = {AxisKind::x,      AxisKind::y,     AxisKind::z,
                                                        AxisKind::rx,     AxisKind::ry,    AxisKind::rz,
                                                        AxisKind::slider, AxisKind::slider};

void store_u32(std::uint8_t* p, std::uint32_t v) {
  // Low byte first on any host: 4500 (0x1194) is stored as 94 11 00 00.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

// SDL reports a failed count as a negative number, which the clamp turns into no objects.
SdlControllerDevice::SdlControllerDevice(SDL_Joystick* joystick) : joystick_(joystick) {
  // Objects beyond the state layout's slots cannot be reported.
  axes_ = std::clamp(SDL_JoystickNumAxes(joystick), 0, CONTROLLER_AXIS_SLOTS);
  hats_ = std::clamp(SDL_JoystickNumHats(joystick), 0, CONTROLLER_HAT_SLOTS);
  buttons_ = std::clamp(SDL_JoystickNumButtons(joystick), 0, CONTROLLER_BUTTON_SLOTS);
}

SdlControllerDevice::~SdlControllerDevice() { SDL_JoystickClose(joystick_); }

ControllerObject SdlControllerDevice::object(int i) const {
  if (i < 0) return {};
  if (i < axes_) return {ControllerObjectType::axis, AXIS_KINDS[i], static_cast<std::uint32_t>(i)};
  // Each group restarts at instance 0: with 2 axes and 1 hat, index 3 becomes 1, then 0, which is
  // button 0.
  i -= axes_;
  if (i < hats_) return {ControllerObjectType::hat, AxisKind::other, static_cast<std::uint32_t>(i)};
  i -= hats_;
  if (i < buttons_) return {ControllerObjectType::button, AxisKind::other, static_cast<std::uint32_t>(i)};
  return {};
}

bool SdlControllerDevice::axis_range(std::uint32_t instance, std::int32_t& minimum,
                                     std::int32_t& maximum) const {
  if (instance >= static_cast<std::uint32_t>(axes_)) return false;
  minimum = SDL_JOYSTICK_AXIS_MIN;
  maximum = SDL_JOYSTICK_AXIS_MAX;
  return true;
}

bool SdlControllerDevice::acquire() { return SDL_JoystickGetAttached(joystick_) == SDL_TRUE; }

bool SdlControllerDevice::poll() {
  SDL_JoystickUpdate();
  return SDL_JoystickGetAttached(joystick_) == SDL_TRUE;
}

std::uint32_t SdlControllerDevice::hat_angle(std::uint8_t sdl_hat) {
  switch (sdl_hat) {
    case SDL_HAT_UP:
      return 0;
    case SDL_HAT_RIGHTUP:
      return 4500;
    case SDL_HAT_RIGHT:
      return 9000;
    case SDL_HAT_RIGHTDOWN:
      return 13500;
    case SDL_HAT_DOWN:
      return 18000;
    case SDL_HAT_LEFTDOWN:
      return 22500;
    case SDL_HAT_LEFT:
      return 27000;
    case SDL_HAT_LEFTUP:
      return 31500;
    default:
      return HAT_CENTRED;
  }
}

bool SdlControllerDevice::read_state(std::uint8_t (&state)[CONTROLLER_STATE_SIZE]) {
  if (SDL_JoystickGetAttached(joystick_) != SDL_TRUE) return false;
  std::memset(state, 0, sizeof state);
  for (int i = 0; i < axes_; ++i)
    store_u32(state + 4 * i, static_cast<std::uint32_t>(std::int32_t{SDL_JoystickGetAxis(joystick_, i)}));
  // Absent hats are written too, because the zero left by memset would read as a hat held up.
  for (int i = 0; i < CONTROLLER_HAT_SLOTS; ++i)
    store_u32(state + HAT_OFFSET + 4 * i,
              i < hats_ ? hat_angle(SDL_JoystickGetHat(joystick_, i)) : HAT_CENTRED);
  for (int i = 0; i < buttons_; ++i)
    state[BUTTON_OFFSET + i] = SDL_JoystickGetButton(joystick_, i) ? 0x80 : 0;
  return true;
}

}  // namespace platform
