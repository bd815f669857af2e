/*
 * Converts a camera state to an eye and look-at pair and back, passing mode, roll, lens and scale
 * through unchanged.
 */
#include "game/view/camera_pose.h"

#include <cmath>

CameraPose CameraPose::from_state(const CameraState& s) {
  const float d = s.distance != 0.0f ? s.distance : 1.0f;
  CameraPose pose;
  pose.mode = s.mode;
  // At distance 10, heading 0 and pitch 0 the eye sits 10 behind the focus along x; a positive
  // pitch raises it.
  pose.eye = {s.focus.x - d * std::cos(s.pitch) * std::cos(s.heading),
              s.focus.y - d * std::cos(s.pitch) * std::sin(s.heading), s.focus.z + d * std::sin(s.pitch)};
  pose.look = s.focus;
  pose.roll = s.roll;
  pose.lens = s.lens;
  pose.ortho_scale = s.ortho_scale;
  return pose;
}

CameraState CameraPose::to_state() const {
  CameraState s;
  s.mode = mode;
  s.focus = look;
  // The height difference is taken the other way round, so a raised eye gives a positive pitch as
  // in from_state.
  const float dx = look.x - eye.x, dy = look.y - eye.y, dz = eye.z - look.z;
  const float ground = std::sqrt(dx * dx + dy * dy);
  s.heading = std::atan2(dy, dx);
  s.pitch = std::atan2(dz, ground);
  s.distance = std::sqrt(ground * ground + dz * dz);
  s.roll = roll;
  s.lens = lens;
  s.ortho_scale = ortho_scale;
  return s;
}
