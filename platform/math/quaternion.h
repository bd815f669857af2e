#pragma once
// A rotation as a unit quaternion: a turn by angle a about the unit axis u is
// (u * sin(a/2), cos(a/2)).

namespace platform {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;
};

static_assert(sizeof(Quaternion) == 16);

}  // namespace platform
