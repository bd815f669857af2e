/*
 * Draws each picture from a formula per texel. After the size check, the branch for the kind
 * derives its measures from the size and hands tga_picture a lambda that turns (x, y) into
 * 0xAARRGGBB through argb. The lambdas hold copies of those measures and keep no state, so a
 * texel's colour depends on kind, size and position alone. A bad size or an unknown kind throws
 * KitError.
 */
#include "tools/datakit/lib/plane_pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace {

// Colour channels are capped at 255 so a large sum can't spill into its neighbour; alpha is not,
// so callers must pass at most 255.
std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | std::min(r, 255u) << 16 | std::min(g, 255u) << 8 | std::min(b, 255u);
}

// The same small speckle everywhere for the same texel.
std::uint32_t speckle(std::uint32_t x, std::uint32_t y) { return (x * 73856093u ^ y * 19349663u) % 29; }

}  // namespace

std::vector<std::uint8_t> plane_picture(const std::string& kind, std::uint32_t size) {
  if (size < 8 || size > 1024) throw KitError("plane_picture: size out of range");
  const double half = size / 2.0;
  if (kind == "sphere")
    return tga_picture(size, size, [=](std::uint32_t x, std::uint32_t y) {
      // Distance from the middle, held at 1 in the corners. At size 8, texel (0, 3) gives d * d =
      // 0.78, k = 93 and red 203.
      const double d = std::min(1.0, std::hypot(x + 0.5 - half, y + 0.5 - half) / half);
      const auto k = static_cast<std::uint32_t>(d * d * 120);
      return argb(255, 110 + k, 160 + k / 2, 230);
    });
  if (kind == "wire") {
    const std::uint32_t rail = std::max(2u, size / 10), mesh = std::max(4u, size / 8);
    return tga_picture(size, size, [=](std::uint32_t x, std::uint32_t y) {
      if (y < rail || y >= size - rail) return argb(255, 150, 150, 158);
      // Adding size keeps the second diagonal's unsigned difference from wrapping when y exceeds
      // x.
      const bool wire = (x + y) % mesh == 0 || (x + size - y) % mesh == 0;
      return wire ? argb(255, 120, 124, 130) : argb(0, 120, 124, 130);
    });
  }
  if (kind == "ballast") {
    const std::uint32_t sleeper = std::max(4u, size / 4), rail = std::max(1u, size / 32);
    return tga_picture(size, size, [=](std::uint32_t x, std::uint32_t y) {
      // Each rail is 2 * rail + 1 rows thick: at size 64, rows 14 to 18 and 46 to 50.
      const bool on_rail = (y >= size / 4 - rail && y <= size / 4 + rail) || (y >= 3 * size / 4 - rail && y <= 3 * size / 4 + rail);
      if (on_rail) return argb(255, 180, 180, 190);
      if (x % sleeper < sleeper / 3) return argb(255, 100 + speckle(x, y), 70, 40);
      // The speckle is at most 28, so g stays within 110 to 166 and the subtractions below can't
      // wrap.
      const std::uint32_t g = 110 + speckle(x, y) * 2;
      return argb(255, g, g - 6, g - 14);
    });
  }
  if (kind == "landgrid") {
    // Two cells side by side, SIZE pixels each: the left a plain outline,
    // the right the outline over a tinted cell. White, for the vertex
    // colours to tint; the alpha carries the pattern.
    const std::uint32_t edge = std::max(1u, size / 16);
    return tga_picture(2 * size, size, [=](std::uint32_t x, std::uint32_t y) {
      const std::uint32_t cx = x % size;
      const bool on_edge = cx < edge || cx >= size - edge || y < edge || y >= size - edge;
      if (on_edge) return argb(255, 255, 255, 255);
      return x < size ? argb(0, 255, 255, 255) : argb(120, 255, 170, 120);
    });
  }
  throw KitError("plane_picture: unknown kind \"" + kind + "\"");
}

}  // namespace datakit
