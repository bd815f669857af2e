/*
 * Paints small sky images pixel by pixel as 32-bit colours with alpha in the top byte. sky_picture
 * checks its arguments, picks a painter by kind and hands it to tga_picture as a function of x and
 * y. Each painter computes its pixel from its arguments alone, so the same request gives the same
 * pixels. The shape lies mostly in the alpha, while the colour is one fixed tint, or two for the
 * bolt.
 */
#include "tools/datakit/lib/sky_pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace {

std::uint32_t argb(std::uint32_t alpha, std::uint32_t rgb) { return (std::min(alpha, 255u) << 24) | (rgb & 0xFFFFFF); }

// Smooth value noise that wraps at the picture's edge, so the layer tiles.
float tiled_noise(float x, float y, std::uint32_t period, std::uint32_t seed) {
  // Hashes a grid corner to 0..1. The modulo makes corner `period` equal corner 0, which joins
  // opposite edges without a seam; the unsigned products may wrap harmlessly.
  const auto lattice = [&](std::uint32_t i, std::uint32_t j) {
    std::uint32_t h = (i % period) * 374761393u + (j % period) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
  };
  // Truncation acts as floor only because x and y are never negative here.
  const auto xi = static_cast<std::uint32_t>(x), yi = static_cast<std::uint32_t>(y);
  const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
  // Smoothstep flattens the slope at each grid line, so cell borders don't show as creases.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = lattice(xi, yi) + (lattice(xi + 1, yi) - lattice(xi, yi)) * sx;
  const float bottom = lattice(xi, yi + 1) + (lattice(xi + 1, yi + 1) - lattice(xi, yi + 1)) * sx;
  return top + (bottom - top) * sy;
}

// White clouds whose cover is their alpha, clear sky between them.
std::uint32_t cloud_pixel(std::uint32_t variant, std::uint32_t size, std::uint32_t x, std::uint32_t y) {
  float sum = 0, weight = 0;
  // Periods 4, 8, 16 and 32 with weights 1, 1/2, 1/4 and 1/8; whole periods across the picture
  // keep every octave tileable.
  for (std::uint32_t octave = 0, period = 4; octave < 4; ++octave, period *= 2) {
    const float scale = static_cast<float>(period) / static_cast<float>(size);
    const float w = 1.0f / static_cast<float>(1u << octave);
    sum += w * tiled_noise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, period, variant + octave);
    weight += w;
  }
  // Noise up to 0.45 is clear sky and from about 0.78 full cover; 0.6 gives cover 0.45, alpha 103
  // of at most 230.
  const float cover = std::clamp((sum / weight - 0.45f) * 3.0f, 0.0f, 1.0f);
  return argb(static_cast<std::uint32_t>(cover * 230.0f), 0xF4F6FA);
}

// Distance from the centre, 0 there and 1 at the edge's middle.
float radius(std::uint32_t size, std::uint32_t x, std::uint32_t y) {
  const float h = static_cast<float>(size) / 2.0f;
  // The half pixel measures from pixel centres, keeping the shape symmetric. Corners lie beyond 1,
  // so callers must clamp.
  const float dx = (static_cast<float>(x) + 0.5f - h) / h, dy = (static_cast<float>(y) + 0.5f - h) / h;
  return std::sqrt(dx * dx + dy * dy);
}

std::uint32_t sun_pixel(std::uint32_t size, std::uint32_t x, std::uint32_t y) {
  const float r = radius(size, x, y);
  // Full inside a quarter of the radius, then linear to 0 at the edge; squaring softens the fall,
  // so r 0.625 gives 0.5 and alpha 63.
  const float core = r < 0.25f ? 1.0f : std::max(0.0f, 1.0f - (r - 0.25f) / 0.75f);
  return argb(static_cast<std::uint32_t>(core * core * 255.0f), 0xFFF4D8);
}

std::uint32_t ring_pixel(std::uint32_t variant, std::uint32_t size, std::uint32_t x, std::uint32_t y) {
  const float r = radius(size, x, y);
  float a = 0;
  if (variant == 1) a = std::max(0.0f, 1.0f - r);                       // a soft glow
  // Peaks at r 0.8 and vanishes 0.125 to either side.
  if (variant == 2) a = std::max(0.0f, 1.0f - std::fabs(r - 0.8f) * 8);  // a thin ring
  if (variant == 3) a = r < 0.9f ? 0.35f * (1.0f - r * r) : 0.0f;       // a faint disc
  static const std::uint32_t tints[3] = {0xFFE8C0, 0xC0E0FF, 0xE0FFD0};
  return argb(static_cast<std::uint32_t>(a * 255.0f), tints[(variant - 1) % 3]);
}

// A jagged bright line from top to bottom with a glow around it.
std::uint32_t bolt_pixel(std::uint32_t variant, std::uint32_t width, std::uint32_t height, std::uint32_t x,
                         std::uint32_t y) {
  const float t = static_cast<float>(y) / static_cast<float>(height);
  float centre = 0.5f;
  // The amplitudes sum to 0.25, so the line stays between a quarter and three quarters of the
  // width.
  for (std::uint32_t k = 1; k <= 4; ++k)
    centre += 0.12f / static_cast<float>(k) * std::sin(t * 6.2831853f * static_cast<float>(k + variant) + static_cast<float>(variant * k));
  const float d = std::fabs(static_cast<float>(x) / static_cast<float>(width) - centre) * static_cast<float>(width);
  // Distances are in pixels whatever the size: a solid core to 1.5, then a glow from 0.6 down to 0
  // at 7.5.
  const float a = d < 1.5f ? 1.0f : std::max(0.0f, 1.0f - (d - 1.5f) / 6.0f) * 0.6f;
  return argb(static_cast<std::uint32_t>(a * 255.0f), d < 1.5f ? 0xFFFFFF : 0xB8C8FF);
}

std::uint32_t flake_pixel(std::uint32_t size, std::uint32_t x, std::uint32_t y) {
  const float r = radius(size, x, y);
  return argb(static_cast<std::uint32_t>(std::max(0.0f, 1.0f - r) * 255.0f), 0xFFFFFF);
}

}  // namespace

std::vector<std::uint8_t> sky_picture(const std::string& kind, std::uint32_t variant, std::uint32_t size) {
  if (size < 4 || size > 1024) throw KitError("sky_picture: the size must be 4 to 1024");
  if (kind == "clouds") return tga_picture(size, size, [&](auto x, auto y) { return cloud_pixel(variant, size, x, y); });
  if (kind == "sun") return tga_picture(size, size, [&](auto x, auto y) { return sun_pixel(size, x, y); });
  if (kind == "ring") {
    // ring_pixel relies on this range: variant - 1 indexes its tints.
    if (variant < 1 || variant > 3) throw KitError("sky_picture: a ring is variant 1 to 3");
    return tga_picture(size, size, [&](auto x, auto y) { return ring_pixel(variant, size, x, y); });
  }
  if (kind == "bolt") {
    // A bolt is half as wide as it is high.
    const std::uint32_t width = size / 2;
    return tga_picture(width, size, [&](auto x, auto y) { return bolt_pixel(variant, width, size, x, y); });
  }
  if (kind == "flake") return tga_picture(size, size, [&](auto x, auto y) { return flake_pixel(size, x, y); });
  throw KitError("sky_picture: unknown kind \"" + kind + "\"");
}

}  // namespace datakit
