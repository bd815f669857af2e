#pragma once
// The engine's 4-byte colour: bytes red, green, blue, alpha in this order.
// Direct3D takes 0xAARRGGBB values, which lie in memory as blue, green, red,
// alpha (device order); the conversions keep the two orders apart.
#include <cstdint>

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  static Color from_argb(std::uint32_t v);
  void set_argb(std::uint32_t v);
  std::uint32_t to_argb() const;
  // Device order: out receives b, g, r, a.
  void to_d3dcolor(std::uint8_t out[4]) const;
  void set_from_device(const std::uint8_t bytes[4]);
  void set_rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

  // The four bytes as one value in memory order (red in the lowest byte);
  // used to compare colours and to pass values already in device order.
  std::uint32_t get() const { return packed(); }
  std::uint32_t packed() const;
  void set_packed(std::uint32_t v);

  // Red, green, blue, alpha over 255.
  void to_float4(float out[4]) const;
  // Colour channels also times s; alpha is not scaled.
  void to_float4_scaled(float out[4], float s) const;
  // As to_float4_scaled, with red and blue exchanged.
  void to_float4_scaled_swapped(float out[4], float s) const;
  // Reads the bytes as device order (b, g, r, a) and gives red, green, blue, alpha over 255.
  void to_floats(float out[4]) const;
};

// Channel-wise arithmetic; each channel is truncated to 8 bits, not clamped.
Color operator+(Color x, Color y);
Color operator-(Color x, Color y);
Color operator*(Color x, std::int32_t k);
Color operator*(std::int32_t k, Color x);
Color operator*(Color x, float k);
Color operator*(float k, Color x);

// Device-order bytes (b, g, r, 255) from red, green, blue bytes.
void device_colour_opaque(std::uint8_t out[4], const std::uint8_t rgb[3]);
