#pragma once
// The state of a camera, copied by value between the zoo view, the sound
// listener and the views. Only the fields are declared here; the views own
// the operations on it.
#include <cstdint>

#include "platform/math/vector.h"

struct CameraState {
  std::int32_t mode = 0;     // 0 perspective, 1 orthographic
  platform::Vector focus;    // look-at point; z is height
  float heading = 0.0f;      // radians about z
  float pitch = 0.0f;        // radians below the horizon
  float roll = 0.0f;         // radians
  float distance = 0.0f;     // from the eye to the focus
  float lens = 1.0f;         // tangent of the vertical field of view
  float ortho_scale = 1.0f;  // orthographic scale

  // Moves the focus a to the side and b along the ground, as seen by the camera.
  void move(float a, float b);
};

// Every byte of the two records the same (the camera has not moved).
bool camera_state_equal(const CameraState& a, const CameraState& b);
