/*
 * Converts a colour between its own channel order, 0xAARRGGBB values, device byte order and
 * floats, and does arithmetic on its channels. Two integer forms exist side by side: to_argb puts
 * blue in the lowest byte and packed puts red there, so each must be read back by its own setter.
 * The operators compute in wider types and pass each channel through byte_of.
 */
#include "engine/render/color.h"

#include <cmath>
#include <utility>

namespace {

constexpr float INV_255 = 0.003921569f;

// Results wrap around: 200 + 100 = 300 gives 44, and 10 - 20 = -10 gives 246.
std::uint8_t byte_of(std::int64_t v) {
  return static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) & 0xFF);
}

// Truncated towards zero; values far outside any channel range keep only their low bits' meaning.
std::int64_t truncated(float v) {
  // Converting NaN, infinity or a value beyond the integer's range is undefined in C++, so these
  // cases are handled before the cast.
  if (!std::isfinite(v)) return 0;
  // As a float this limit rounds to 2147483648, so that exact value passes the test; the 64-bit
  // result can hold it.
  if (v > 2147483647.0f) return 2147483647;
  if (v < -2147483648.0f) return -2147483647 - 1;
  return static_cast<std::int64_t>(v);
}

}  // namespace

Color Color::from_argb(std::uint32_t v) {
  Color c;
  c.set_argb(v);
  return c;
}

void Color::set_argb(std::uint32_t v) {
  r = static_cast<std::uint8_t>(v >> 16);
  g = static_cast<std::uint8_t>(v >> 8);
  b = static_cast<std::uint8_t>(v);
  a = static_cast<std::uint8_t>(v >> 24);
}

std::uint32_t Color::to_argb() const {
  return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
         static_cast<std::uint32_t>(g) << 8 | b;
}

void Color::to_d3dcolor(std::uint8_t out[4]) const {
  out[0] = b;
  out[1] = g;
  out[2] = r;
  out[3] = a;
}

void Color::set_from_device(const std::uint8_t bytes[4]) {
  r = bytes[2];
  g = bytes[1];
  b = bytes[0];
  a = bytes[3];
}

void Color::set_rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  r = red;
  g = green;
  b = blue;
  a = 255;
}

// Red 0x11, green 0x22, blue 0x33 and alpha 0xFF give 0xFF332211 here but 0xFF112233 from to_argb.
std::uint32_t Color::packed() const {
  return r | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16 |
         static_cast<std::uint32_t>(a) << 24;
}

void Color::set_packed(std::uint32_t v) {
  r = static_cast<std::uint8_t>(v);
  g = static_cast<std::uint8_t>(v >> 8);
  b = static_cast<std::uint8_t>(v >> 16);
  a = static_cast<std::uint8_t>(v >> 24);
}

void Color::to_float4(float out[4]) const { to_float4_scaled(out, 1.0f); }

void Color::to_float4_scaled(float out[4], float s) const {
  // Nothing is clamped: with s = 2, a channel of 255 comes out as about 2.0.
  out[0] = r * s * INV_255;
  out[1] = g * s * INV_255;
  out[2] = b * s * INV_255;
  out[3] = a * INV_255;
}

void Color::to_float4_scaled_swapped(float out[4], float s) const {
  to_float4_scaled(out, s);
  std::swap(out[0], out[2]);
}

void Color::to_floats(float out[4]) const {
  // The bytes hold device order here: r is the device's blue byte.
  out[0] = b * INV_255;
  out[1] = g * INV_255;
  out[2] = r * INV_255;
  out[3] = a * INV_255;
}

Color operator+(Color x, Color y) {
  return {byte_of(x.r + y.r), byte_of(x.g + y.g), byte_of(x.b + y.b), byte_of(x.a + y.a)};
}

Color operator-(Color x, Color y) {
  return {byte_of(x.r - y.r), byte_of(x.g - y.g), byte_of(x.b - y.b), byte_of(x.a - y.a)};
}

Color operator*(Color x, std::int32_t k) {
  // Widened to 64 bits because 255 times a large k would overflow 32 bits.
  const std::int64_t m = k;
  return {byte_of(x.r * m), byte_of(x.g * m), byte_of(x.b * m), byte_of(x.a * m)};
}

Color operator*(std::int32_t k, Color x) { return x * k; }

Color operator*(Color x, float k) {
  // The fraction is dropped before wrapping: 255 * 1.5 = 382.5 becomes 382 and then 126.
  return {byte_of(truncated(x.r * k)), byte_of(truncated(x.g * k)), byte_of(truncated(x.b * k)),
          byte_of(truncated(x.a * k))};
}

Color operator*(float k, Color x) { return x * k; }

void device_colour_opaque(std::uint8_t out[4], const std::uint8_t rgb[3]) {
  out[0] = rgb[2];
  out[1] = rgb[1];
  out[2] = rgb[0];
  out[3] = 255;
}
