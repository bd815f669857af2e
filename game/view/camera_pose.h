#pragma once
// A camera described by its eye and look-at points instead of a look-at
// point with angles and distance. The zoo view uses it to keep the eye over
// the map and to seat the camera on a ride; the listener stands at the eye.
#include <cstdint>

#include "engine/render/camera_state.h"
#include "platform/math/vector.h"

struct CameraPose {
  std::int32_t mode = 0;
  platform::Vector eye;
  platform::Vector look;
  float roll = 0.0f;
  float lens = 1.0f;
  float ortho_scale = 1.0f;

  // A distance of 0 is taken as 1, so that the eye never sits on the look-at point.
  static CameraPose from_state(const CameraState& state);
  CameraState to_state() const;
};
