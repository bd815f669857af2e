// The small drawing answers the ground meshes, the ground painting and the
// border planes share: corner normals, the shore shade, and the fixed
// random picks of a cell's mask and a corner's mix terrain.
#include <cstdio>

#include "engine/core/util.h"
#include "platform/math/vector_ops.h"
#include "game/zoo/zoo.h"

namespace {

constexpr float CELL = 32.0f;  // world units of a cell side

// The draw both picks share: seeded from the two grid coordinates, the same
// for the same place every time.
std::int32_t grid_draw(int p, int q) {
  Util generator;
  generator.set_seed(static_cast<std::int32_t>(static_cast<std::uint32_t>(p) + ~static_cast<std::uint32_t>(q)));
  const std::int32_t k = generator.random_range(1, 5);
  std::int32_t r = 0;
  for (std::int32_t n = 0; n <= k; ++n) r = generator.random_range(0, p);
  return r;
}

}  // namespace

ShoreShade Zoo::shore_shade(float z) {
  // The band from half a cell above the water to 0.7 of a cell above it.
  constexpr float FOOT = WATER_LEVEL + 0.5f * CELL;
  constexpr float TOP = WATER_LEVEL + 0.7f * CELL;
  z = Util::clamp_float(z, FOOT, TOP);
  const auto v = static_cast<std::uint8_t>(static_cast<std::int32_t>((z - FOOT) / TOP * 105.0f + 150.0f));
  return {v, v, v};
}

platform::Vector Zoo::corner_normal(int i, int j) const {
  const float z = corner(i, j)->z;
  const auto at = [&](int ci, int cj) { return ci < 0 || cj < 0 || ci > width || cj > height ? z : corner(ci, cj)->z; };
  platform::Vector n{at(i - 1, j) - at(i + 1, j), at(i, j - 1) - at(i, j + 1), CELL};
  platform::vector_normalize(n);
  return n;
}

void Zoo::mask_name(std::span<char> out, int x, int y) {
  std::snprintf(out.data(), out.size(), "MASK%d", (grid_draw(x, y) & 3) + 1);
}

std::int16_t Zoo::pick_mix_terrain(std::int16_t a, std::int16_t b, int i, int j) const {
  return (grid_draw(i, j) & 1) ? a : b;
}
