#pragma once
// A mesh. Only what the scene structure and the views ask of a plane is
// here: whether it has anything to draw.
#include <cstdint>

class Plane {
 public:
  bool has_geometry() const { return vertex_count > 0 && triangle_count > 0; }

  std::int32_t vertex_count = 0;
  std::int32_t triangle_count = 0;
};
