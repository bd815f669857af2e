/*
 * Paints 64 x 64 pictures from a kind name and two colours. item_texture asks texture_pixel once
 * for the painter of the kind, runs it on every texel and hands the result to bmp24_picture. Most
 * painters scale a colour by a factor summed from seams, waves and grain. The noise is a hash of
 * the coordinates, not a random generator, so the same arguments paint the same picture again.
 */
#include "tools/datakit/lib/item_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace {

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed = 0) {
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The colour scaled by k (1 = as it is), as an opaque 0xAARRGGBB.
std::uint32_t shade(std::uint32_t rgb, float k) {
  // Each channel is clamped on its own, so a factor above 1 stops at 255 and does not spill into
  // the next channel. With k = 0.5, 0x804020 becomes 0xFF402010.
  const auto c = [&](int shift) {
    return static_cast<std::uint32_t>(std::clamp(static_cast<float>((rgb >> shift) & 0xFF) * k, 0.0f, 255.0f));
  };
  return 0xFF000000u | c(16) << 16 | c(8) << 8 | c(0);
}

// -1 .. 1 of small noise at a texel.
float grain(std::uint32_t x, std::uint32_t y, std::uint32_t seed = 0) {
  // The low byte, 0 to 255, over 127.5 gives 0 to 2. Callers divide x or y first to hold one value
  // over several texels: x / 4 makes flecks four texels wide.
  return static_cast<float>(hash(x, y, seed) & 0xFF) / 127.5f - 1.0f;
}

using Pixel = std::function<std::uint32_t(std::uint32_t, std::uint32_t)>;

// The painters capture by value, kind included, because they run after this call has returned.
Pixel texture_pixel(const std::string& kind, std::uint32_t a, std::uint32_t b) {
  if (kind == "planks")
    return [=](auto x, auto y) {
      const std::uint32_t board = y / 8;
      if (y % 8 == 0) return shade(a, 0.55f);
      // The board number shifts the wave, so the streaks of neighbouring boards do not line up.
      const float streak = 0.08f * std::sin(static_cast<float>(x + board * 17) * 0.4f);
      return shade(a, 0.92f + streak + 0.05f * grain(x / 4, y, board));
    };
  if (kind == "bricks")
    return [=](auto x, auto y) {
      // Odd rows move by half a brick: at y = 1 the joints fall on x = 0, 16 and so on, at y = 9
      // on x = 8, 24 and so on. The pattern meets itself where the picture repeats.
      const std::uint32_t row = y / 8, offset = (row % 2) * 8;
      // A second colour of 0 counts as not given, so pure black mortar cannot be asked for.
      if (y % 8 == 0 || (x + offset) % 16 == 0) return shade(b ? b : 0xC8C0B0, 0.9f);
      return shade(a, 0.88f + 0.1f * grain((x + offset) / 16, row) + 0.04f * grain(x, y));
    };
  if (kind == "stone")
    return [=](auto x, auto y) {
      const std::uint32_t row = y / 16, offset = (row % 2) * 11, block = (x + offset) / 21;
      if (y % 16 == 0 || (x + offset) % 21 == 0) return shade(a, 0.55f);
      return shade(a, 0.85f + 0.12f * grain(block, row) + 0.06f * grain(x, y));
    };
  if (kind == "tiles")
    return [=](auto x, auto y) {
      const std::uint32_t row = y / 8, offset = (row % 2) * 4;
      const float edge = static_cast<float>(y % 8) / 8.0f;
      if ((x + offset) % 8 == 0) return shade(a, 0.6f);
      return shade(a, 0.75f + 0.3f * edge + 0.05f * grain(x, y));
    };
  if (kind == "thatch" || kind == "hay")
    return [=](auto x, auto y) {
      const float straw = grain(x, y / 6) * 0.18f + grain(x / 2, y, 3) * 0.06f;
      const float band = kind == "thatch" && y % 16 < 2 ? -0.25f : 0.0f;
      return shade(a, 0.95f + straw + band);
    };
  if (kind == "canvas")
    return [=](auto x, auto y) { return shade((x / 8) % 2 ? a : b, 0.97f + 0.03f * grain(x, y)); };
  if (kind == "metal" || kind == "paint" || kind == "gold")
    return [=](auto x, auto y) {
      const float sheen = kind == "gold" ? 0.25f * std::sin(static_cast<float>(x + y) * 0.2f) : 0.0f;
      const float rivet = kind == "metal" && x % 16 == 3 && y % 16 == 3 ? -0.3f : 0.0f;
      return shade(a, 0.95f + sheen + rivet + 0.04f * grain(x, y));
    };
  if (kind == "iron")  // wrought iron: hammered, dull, with flecks of rust of the second colour
    return [=](auto x, auto y) {
      const float hammered = 0.14f * grain(x / 3, y / 3, 11) + 0.05f * grain(x, y);
      const float streak = 0.06f * std::sin(static_cast<float>(x) * 0.9f + grain(x / 8, 0, 4));
      // Six zero bits pick about one 2 x 2 patch in 64; a second colour of 0 leaves the rust out.
      if (b && (hash(x / 2, y / 2, 9) & 0x3F) == 0) return shade(b, 0.85f + 0.1f * grain(x, y, 2));
      return shade(a, 0.92f + hammered + streak);
    };
  if (kind == "sign")
    return [=](auto x, auto y) {
      // 31.5 is the middle of texels 0 to 63, which keeps the disc centred.
      const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (x < 3 || y < 3 || x > 60 || y > 60) return shade(0x3A2A1A, 1.0f);
      if (r < 18) return shade(b, 1.0f);
      if (r < 21) return shade(0xF8F4E8, 1.0f);
      return shade(a, 0.97f + 0.03f * grain(x, y));
    };
  if (kind == "leaves")
    return [=](auto x, auto y) {
      const float leaf = grain(x / 3, y / 3) * 0.25f + grain(x, y, 7) * 0.08f;
      // Patches of 5 x 5 texels over 0.7, about 15 in 100, take the second colour, or the first
      // when the second is 0.
      return shade(grain(x / 5, y / 5, 2) > 0.7f ? b ? b : a : a, 0.9f + leaf);
    };
  if (kind == "bark")
    return [=](auto x, auto y) {
      // Each band of 8 rows shifts its furrows by 0 to 2 texels, so they break instead of running
      // straight through.
      const float furrow = (x + hash(0, y / 8) % 3) % 6 == 0 ? -0.35f : 0.0f;
      return shade(a, 0.9f + furrow + 0.08f * grain(x, y / 4));
    };
  if (kind == "rock")
    return [=](auto x, auto y) {
      const float big = grain(x / 8, y / 8) * 0.12f + grain(x / 3, y / 3, 5) * 0.08f;
      const float vein = (x * 3 + y * 5) % 29 == 0 ? -0.25f : 0.0f;
      return shade(a, 0.9f + big + vein + 0.05f * grain(x, y));
    };
  if (kind == "water")
    return [=](auto x, auto y) {
      const float wave = 0.12f * std::sin(static_cast<float>(x) * 0.3f + std::sin(static_cast<float>(y) * 0.2f) * 2);
      return shade(a, 0.9f + wave + 0.04f * grain(x, y));
    };
  if (kind == "glass")
    return [=](auto x, auto y) {
      if (x % 16 < 2 || y % 16 < 2) return shade(b ? b : 0x303030, 1.0f);
      return shade(a, 0.85f + 0.2f * static_cast<float>(x % 16 + y % 16) / 32.0f);
    };
  if (kind == "paving")
    return [=](auto x, auto y) {
      if (x % 16 == 0 || y % 16 == 0) return shade(a, 0.65f);
      return shade(a, 0.92f + 0.08f * grain(x / 16, y / 16) + 0.05f * grain(x, y));
    };
  if (kind == "dark")
    return [=](auto x, auto y) { return shade(a, 0.8f + 0.2f * static_cast<float>(y) / 64.0f + 0.05f * grain(x, y)); };
  if (kind == "fur")
    return [=](auto x, auto y) { return shade(a, 0.9f + 0.1f * grain(x, y / 3)); };
  throw KitError("item_texture: unknown kind \"" + kind + "\"");
}

}  // namespace

std::vector<std::uint8_t> item_texture(const std::string& kind, std::uint32_t rgb, std::uint32_t second) {
  // Opaque, so a BMP: the engine takes every TGA for one with alpha and
  // draws its materials in the blended pass.
  const Pixel pixel = texture_pixel(kind, rgb, second);
  std::vector<std::uint32_t> pixels;
  // Row by row, x fastest; the mask drops the opaque alpha that shade sets.
  for (std::uint32_t y = 0; y < 64; ++y)
    for (std::uint32_t x = 0; x < 64; ++x) pixels.push_back(pixel(x, y) & 0xFFFFFFu);
  return bmp24_picture(64, 64, pixels);
}

}  // namespace datakit
