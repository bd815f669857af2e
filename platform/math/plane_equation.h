#pragma once
// A plane a*x + b*y + c*z + d = 0; for a point, the left side is its signed
// distance when (a, b, c) has unit length.

namespace platform {

struct PlaneEquation {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;
};

static_assert(sizeof(PlaneEquation) == 16);

}  // namespace platform
