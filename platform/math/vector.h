#pragma once
// A point or direction in 3-D: three single-precision floats, laid out as the
// records of vertex and model files expect (12 bytes, no padding).

namespace platform {

struct Vector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

static_assert(sizeof(Vector) == 12);

}  // namespace platform
