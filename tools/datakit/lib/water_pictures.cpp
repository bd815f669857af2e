/*
 * Paints water pictures whose pixels each come from a few sums of sine waves over a unit square.
 * water_picture checks its numbers, turns pixel indices into positions and gives tga_picture a
 * lambda that runs one pixel function for the kind asked. The pixel functions build on ripples and
 * wave, then pack their channels through opaque. Only "ripple" depends on the frame, yet the frame
 * numbers are checked for the other kinds too.
 */
#include "tools/datakit/lib/water_pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace {

constexpr double TWO_PI = 6.283185307179586;

std::uint32_t opaque(double r, double g, double b) {
  // Clamping comes before the cast because converting a negative double to an unsigned integer is
  // undefined; the fraction is dropped.
  const auto c = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0)); };
  return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

// A wave over the picture: whole numbers of periods across it (kx, ky), so
// the picture tiles, shifted by the phase (turns).
double wave(double x, double y, int kx, int ky, double phase) {
  return std::sin(TWO_PI * (kx * x + ky * y + phase));
}

// Crossing waves, -1 to 1; x and y run 0 to 1 over the picture.
double ripples(double x, double y, double phase) {
  // Each phase factor (1, 2, -1, 3) is whole, so phase 1 looks the same as phase 0 and the frames
  // loop. The weights 1 + 0.7 + 0.5 + 0.3 add up to the divisor 2.5.
  return (wave(x, y, 2, 1, phase) + 0.7 * wave(x, y, -1, 3, 2 * phase + 0.3) +
          0.5 * wave(x, y, 4, -2, -phase + 0.6) + 0.3 * wave(x, y, 3, 5, 3 * phase)) /
         2.5;
}

std::uint32_t ripple_pixel(double x, double y, double phase) {
  // Runs from 18 to 238, so the clamp in opaque never flattens a crest.
  const double h = 128.0 + 110.0 * ripples(x, y, phase);
  return opaque(h, h, h);
}

std::uint32_t colour_pixel(double x, double y) {
  const double m = 0.5 * ripples(x, y, 0.15) + 0.5 * wave(x, y, 1, 2, 0.4) * wave(x, y, 3, -1, 0.1);
  return opaque(20 + 10 * m, 105 + 22 * m, 150 + 25 * m);
}

// Bright where two wave fronts cross near their crests, grey elsewhere.
std::uint32_t caustics_pixel(double x, double y) {
  // Light is strongest where the two waves cancel: a = 0 gives 1, and from about 0.56 up it gives
  // nothing.
  const double a = std::fabs(wave(x, y, 3, 2, 0.0) + wave(x, y, -2, 3, 0.25));
  const double b = std::fabs(wave(x, y, 5, -1, 0.5) + 0.8 * wave(x, y, 1, 4, 0.1));
  const double light = std::max(0.0, 1.0 - a * 1.8) + 0.6 * std::max(0.0, 1.0 - b * 2.2);
  // The cap of 1.2 holds the brightest value at 248; no light leaves 128.
  const double v = 128.0 + 100.0 * std::min(light, 1.2);
  return opaque(v, v, v);
}

std::uint32_t sky_pixel(double x, double y) {
  // Negative sums clamp to 0 and leave plain sky (120, 165, 225); full cloud would be (240, 245,
  // 250).
  const double cloud = std::clamp(0.5 * ripples(x, y, 0.7) + 0.5 * wave(x, y, 2, 3, 0.2) - 0.1, 0.0, 1.0);
  return opaque(120 + 120 * cloud, 165 + 80 * cloud, 225 + 25 * cloud);
}

}  // namespace

std::vector<std::uint8_t> water_picture(const std::string& kind, std::uint32_t frame, std::uint32_t frames,
                                        std::uint32_t size) {
  if (size < 8 || size > 1024) throw KitError("water_picture: size out of range");
  if (frames == 0 || frame >= frames) throw KitError("water_picture: frame out of range");
  const double side = size, phase = static_cast<double>(frame) / frames;
  // Samples pixel centres: at size 8 they run from 0.0625 to 0.9375, and the next tile carries on
  // at the same spacing.
  const auto at = [side](std::uint32_t v) { return (v + 0.5) / side; };
  if (kind == "ripple")
    return tga_picture(size, size,
                       [&](std::uint32_t x, std::uint32_t y) { return ripple_pixel(at(x), at(y), phase); });
  if (kind == "colour")
    return tga_picture(size, size,
                       [&](std::uint32_t x, std::uint32_t y) { return colour_pixel(at(x), at(y)); });
  if (kind == "caustics")
    return tga_picture(size, size,
                       [&](std::uint32_t x, std::uint32_t y) { return caustics_pixel(at(x), at(y)); });
  if (kind == "sky")
    return tga_picture(size, size, [&](std::uint32_t x, std::uint32_t y) { return sky_pixel(at(x), at(y)); });
  throw KitError("water_picture: unknown kind \"" + kind + "\"");
}

}  // namespace datakit
