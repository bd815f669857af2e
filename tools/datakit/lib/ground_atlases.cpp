#include "tools/datakit/lib/ground_atlases.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace {

constexpr std::uint32_t SLOT = 256, TILE = 248, GUTTER = 4;

// Texel (x, y) of an atlas whose slots hold tiles: tile(slot, tx, ty) with
// tx, ty in 0..TILE-1; gutters repeat the nearest tile texel.
std::vector<std::uint8_t> atlas(std::uint32_t side, std::uint32_t slots,
                                const std::function<std::uint32_t(std::uint32_t, std::uint32_t, std::uint32_t)>& tile) {
  const std::uint32_t per_row = side / SLOT;
  return tga_picture(side, side, [&](std::uint32_t x, std::uint32_t y) -> std::uint32_t {
    const std::uint32_t slot = (y / SLOT) * per_row + x / SLOT;
    if (slot >= slots) return 0;
    const auto inner = [](std::uint32_t c) {
      const int t = static_cast<int>(c % SLOT) - static_cast<int>(GUTTER);
      return static_cast<std::uint32_t>(std::clamp(t, 0, static_cast<int>(TILE) - 1));
    };
    return tile(slot, inner(x), inner(y));
  });
}

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = (x * 73856093u) ^ (y * 19349663u) ^ (seed * 83492791u);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

std::uint32_t shade(std::uint32_t rgb, int shift) {
  std::uint32_t out = 0xFF000000u;
  for (int c = 0; c < 3; ++c) {
    const int v = static_cast<int>((rgb >> (8 * c)) & 0xFF) + shift;
    out |= static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << (8 * c);
  }
  return out;
}

// One road piece over a quarter (q x q texels): open sides carry on, closed
// ones get a kerb. Sides: 1 top, 2 right, 4 bottom, 8 left.
std::uint32_t road_texel(std::uint32_t rgb, std::uint32_t seed, std::uint32_t x, std::uint32_t y, std::uint32_t q,
                         int open) {
  const std::uint32_t kerb = q / 10;
  const bool closed_top = !(open & 1) && y < kerb, closed_right = !(open & 2) && x >= q - kerb;
  const bool closed_bottom = !(open & 4) && y >= q - kerb, closed_left = !(open & 8) && x < kerb;
  // Corners between two open sides still show a kerb post.
  const bool post = (x < kerb || x >= q - kerb) && (y < kerb || y >= q - kerb);
  if (closed_top || closed_right || closed_bottom || closed_left || post) return shade(rgb, -60);
  return shade(rgb, static_cast<int>(hash(x, y, seed) % 25) - 12);
}

}  // namespace

std::vector<std::uint8_t> road_atlas(const std::vector<std::uint32_t>& colours) {
  if (colours.empty() || colours.size() > 16) throw KitError("road_atlas takes 1 to 16 colours");
  return atlas(1024, static_cast<std::uint32_t>(colours.size()), [&](std::uint32_t slot, std::uint32_t x, std::uint32_t y) {
    const std::uint32_t h = TILE / 2;
    // Crossing, corner, T-junction, straight: the quarters a road cell samples.
    // A cell's turn maps the road's run onto u, so the straight piece runs
    // across, a corner opens up and left, a T-junction is closed below.
    static constexpr int OPEN[4] = {1 | 2 | 4 | 8, 1 | 8, 1 | 2 | 8, 2 | 8};
    const int quarter = (x >= h ? 1 : 0) + (y >= h ? 2 : 0);
    return road_texel(colours[slot], slot + 31, x % h, y % h, h, OPEN[quarter]);
  });
}

std::vector<std::uint8_t> dirt_atlas() {
  return atlas(512, 4, [](std::uint32_t slot, std::uint32_t x, std::uint32_t y) {
    // Soft blots: a few low-frequency waves, different per variant.
    const double fx = x / double(TILE) * 6.2831853, fy = y / double(TILE) * 6.2831853;
    const double s = slot + 1.0;
    const double w = std::sin(fx * (1 + s * 0.5) + s) * std::cos(fy * (2 + s * 0.3) - s) +
                     0.5 * std::sin((fx + fy) * (3 + s));
    const double a = std::clamp((w - 0.2) * 0.8, 0.0, 0.7);
    const std::uint32_t alpha = static_cast<std::uint32_t>(a * 255);
    return (alpha << 24) | (shade(0x5A4530, static_cast<int>(hash(x, y, slot) % 21) - 10) & 0xFFFFFF);
  });
}

std::vector<std::uint8_t> mask_atlas() {
  return atlas(512, 4, [](std::uint32_t slot, std::uint32_t x, std::uint32_t y) {
    const double u = x / double(TILE - 1), v = y / double(TILE - 1);
    // The edge between cover and bare ground wavers a little per mask.
    const double wave = 0.06 * std::sin((u + v) * 12.566 * (slot + 1) + slot);
    const auto fade = [](double d) { return std::clamp((0.75 - d) / 0.3, 0.0, 1.0); };
    const auto dist = [](double a, double b, double c, double d) { return std::hypot((a - c) * 2, (b - d) * 2); };
    double cover;
    if (u >= 0.5 && v < 0.5) cover = fade(dist(u, v, 0.5, 0.5) + wave);           // one corner
    else if (u >= 0.5) cover = fade((u - 0.5) * 2 + wave);                         // two on a side
    else if (v >= 0.5) cover = 1.0 - fade(dist(u, v, 0.0, 0.5) - wave);           // three corners
    else cover = std::max(fade(dist(u, v, 0, 0) + wave), fade(dist(u, v, 0.5, 0.5) + wave));  // opposite
    return (static_cast<std::uint32_t>(cover * 255) << 24) | 0xFFFFFFu;
  });
}

}  // namespace datakit
