#pragma once
// A quad that hides what lies behind it from the camera, with the planes of
// the shadow it casts from the eye (built by View3D::build_occluder).
#include <cstdint>

#include "engine/render/math_types.h"

struct Occluder {
  Vector points[4];
  PlaneEquation planes[5];
  std::int32_t plane_count = 0;
};
