#pragma once
// The one listener of the sound device, placed at the camera's eye.
#include <cstdint>

#include "engine/render/camera_state.h"
#include "platform/math/vector.h"

class SoundListener {
 public:
  float gain = 0;
  std::uint8_t muted = 0;
  platform::Vector position, velocity;
  platform::Vector at;  // viewing direction
  platform::Vector up;

  void init();
  void set_gain(float v);
  void set_muted(std::uint8_t on);
  void set_position(const platform::Vector& v);
  void set_velocity(const platform::Vector& v);
  void set_orientation(const platform::Vector& at_vector, const platform::Vector& up_vector);
  // Looks along the camera's line of sight from its eye point.
  void set_from_camera(const CameraState& camera);
};
