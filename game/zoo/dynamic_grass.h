#pragma once
// The grass tufts grown around the camera. The terrain redraw drops the
// patches over changed ground and bumps the generation so they grow again.
#include <cstdint>

class DynamicGrass {
 public:
  // Removes every patch whose 3 x 3-cell square shares a cell with the rectangle.
  void drop_patches_in_area(int x1, int y1, int x2, int y2);
  // Adds n to the 16-bit generation counter.
  void bump_generation(int n) { generation = static_cast<std::uint16_t>(generation + n); }

  std::uint16_t generation = 0;
};

extern DynamicGrass dynamic_grass;
