#pragma once
// A game controller over SDL's joystick interface, presented in the object
// numbering and the 272-byte state layout of the controller devices.
#include <SDL.h>

#include "platform/input/controller_device.h"

namespace platform {

class SdlControllerDevice : public ControllerDevice {
 public:
  explicit SdlControllerDevice(SDL_Joystick* joystick);
  ~SdlControllerDevice() override;
  SdlControllerDevice(const SdlControllerDevice&) = delete;
  SdlControllerDevice& operator=(const SdlControllerDevice&) = delete;

  int object_count() const override { return axes_ + hats_ + buttons_; }
  ControllerObject object(int i) const override;
  bool axis_range(std::uint32_t instance, std::int32_t& minimum, std::int32_t& maximum) const override;
  bool acquire() override;
  void unacquire() override {}
  bool poll() override;
  bool read_state(std::uint8_t (&state)[CONTROLLER_STATE_SIZE]) override;

  // The hat direction in hundredths of a degree clockwise from up, or HAT_CENTRED.
  static std::uint32_t hat_angle(std::uint8_t sdl_hat);

 private:
  SDL_Joystick* joystick_;
  int axes_ = 0, hats_ = 0, buttons_ = 0;
};

}  // namespace platform
