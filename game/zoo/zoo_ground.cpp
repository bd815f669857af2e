// Ground queries: the terrain triangle under a world point and its height.
// Each cell splits along a diagonal that alternates like a chequerboard, the
// same split the ground meshes draw.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "game/zoo/zoo.h"
#include "platform/math/plane_ops.h"

using platform::PlaneEquation;
using platform::Vector;

bool Zoo::is_shore_cell(int x, int y) const {
  if (!in_map(x, y)) return false;
  int below = 0;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) below += corner(x + i, y + j)->z < WATER_LEVEL ? 1 : 0;
  return below == 2 || below == 3;
}

PlaneEquation Zoo::ground_plane(float x, float y) const {
  PlaneEquation plane;
  if (width <= 0 || height <= 0) {
    plane.c = 1.0f;  // flat at 0 on an empty map
    return plane;
  }
  // Points off the map take the plane of the nearest edge cell.
  const int cx = std::clamp(static_cast<int>(x / 32.0f), 0, width - 1);
  const int cy = std::clamp(static_cast<int>(y / 32.0f), 0, height - 1);
  const float ox = x - 32.0f * static_cast<float>(cx);
  const float oy = y - 32.0f * static_cast<float>(cy);
  auto point = [&](int i, int j) {
    return Vector{32.0f * static_cast<float>(cx + i), 32.0f * static_cast<float>(cy + j), corner(cx + i, cy + j)->z};
  };
  const Vector p00 = point(0, 0), p10 = point(1, 0), p01 = point(0, 1), p11 = point(1, 1);
  if ((cx + cy) % 2 == 0) {
    // Diagonal from (cx, cy) to (cx + 1, cy + 1).
    if (oy < ox)
      platform::plane_from_points(plane, p00, p10, p11);
    else
      platform::plane_from_points(plane, p00, p11, p01);
  } else {
    // Diagonal from (cx + 1, cy) to (cx, cy + 1).
    if (ox + oy <= 32.0f)
      platform::plane_from_points(plane, p00, p10, p01);
    else
      platform::plane_from_points(plane, p10, p11, p01);
  }
  return plane;
}

float Zoo::ground_height(float x, float y) const {
  if (width > 0 && height > 0) {
    // A level cell (four corners of one height, the same bits, not -0): every
    // triangle's plane is (0, 0, 1, -z) exactly, and the general formula
    // below gives z back bit for bit. Walking units ask this after every step.
    const int cx = std::clamp(static_cast<int>(x / 32.0f), 0, width - 1);
    const int cy = std::clamp(static_cast<int>(y / 32.0f), 0, height - 1);
    const auto bits = [this](int i, int j) {
      const float z = corner(i, j)->z;  // a copy: the packed corner's field may sit unaligned
      return std::bit_cast<std::uint32_t>(z);
    };
    const std::uint32_t z = bits(cx, cy);
    constexpr std::uint32_t MINUS_ZERO = 0x80000000u;
    if (z != MINUS_ZERO && bits(cx + 1, cy) == z && bits(cx, cy + 1) == z && bits(cx + 1, cy + 1) == z)
      return std::bit_cast<float>(z);
  }
  const PlaneEquation p = ground_plane(x, y);
  if (p.c == 0.0f) return 0.0f;  // a vertical triangle cannot happen on a height grid
  return (-p.a * x - p.b * y - p.d) / p.c;
}
