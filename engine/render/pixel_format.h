#pragma once
// The process-wide pixel format of software drawing and the conversions
// between colour values (0x00BBGGRR, red in the lowest byte) and pixels.
//
// Engine pixel-format numbers: 0 B5G5R5, 1 B5G6R5, 2 X1R5G5B5, 3 R5G6B5,
// 4 bytes R,G,B, 5 bytes B,G,R, 6 and 10 bytes R,G,B,x, 7 and any other
// number bytes B,G,R,x.
#include <cstdint>

// Selects the format every following conversion and tint uses.
void set_pixel_format(std::int32_t number);
std::int32_t current_pixel_format();
std::int32_t current_bytes_per_pixel();
// The bits that survive when every channel is halved by one right shift.
std::uint32_t current_halving_mask();

// For 2-byte formats only the low 16 bits of the result are the pixel.
std::uint32_t pixel_from_colour(std::uint32_t colour);
// Callers use the three low bytes of the result.
std::uint32_t colour_from_pixel(std::uint32_t pixel);

// Tint of a pixel value with code 239..247: halved, plus half intensity of
// the channels chosen by the bits of code - 240 (4 red, 2 green, 1 blue).
std::uint32_t tinted_pixel(std::uint32_t pixel, std::int32_t code);

// Applies a tint code in place to one destination pixel of Bytes bytes.
template <int Bytes>
void apply_tint(std::uint8_t* destination, std::int32_t code);

// Writes `pixel` into every pixel of the inclusive rectangle (x2 >= x1, y2 >= y1),
// using the current bytes per pixel.
void fill_pixels(std::uint8_t* bits, std::int32_t pitch, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                 std::int32_t y2, std::uint32_t pixel);

// Brightness tables for levels -32..32 (index level + 32).
constexpr int BRIGHTNESS_LEVELS = 65;
struct BrightnessTables {
  std::uint16_t red[BRIGHTNESS_LEVELS * 32];
  std::uint16_t green[BRIGHTNESS_LEVELS * 32];
  std::uint16_t blue[BRIGHTNESS_LEVELS * 32];
  std::uint8_t byte[BRIGHTNESS_LEVELS * 256];
};
extern BrightnessTables brightness_tables;
void build_brightness_tables(std::int32_t number);

// Single-pixel writes into a target recorded beforehand; pixels outside the
// clip size are ignored.
void set_plot_target(std::uint8_t* bits, std::int32_t pitch, std::int32_t clip_width,
                     std::int32_t clip_height);
template <int Bytes>
void plot_pixel(std::int32_t x, std::int32_t y, std::uint32_t pixel);

// Little-endian pixel access of 1 to 4 bytes without alignment needs.
template <int Bytes>
inline std::uint32_t load_pixel(const std::uint8_t* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < Bytes; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return v;
}
template <int Bytes>
inline void store_pixel(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < Bytes; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
