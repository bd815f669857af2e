#pragma once
// Software drawing of 8-bit palette pictures into a locked surface through a
// colour map (one ready pixel value per palette index). Each operation comes
// in a 2-, 3- and 4-byte version; the caller picks the one of the current
// pixel format. Nothing here clips against the surface: callers place the
// pictures inside it.
//
// Palette picture: u16 width, u16 height, then width x height indices, row by
// row from the top. Keyed drawing treats index 255 as transparent.
// Run-length picture: u16 width, u16 height, then codes covering the pixels in
// the same order (runs cross row ends):
//   0..238 a palette index, 239..247 a tint of the destination pixel,
//   248 n a transparent run of n, 249..255 a transparent run of 256 - code.
#include <cstddef>
#include <cstdint>
#include <type_traits>

template <int Bytes>
using PixelMapEntry = std::conditional_t<Bytes == 2, std::uint16_t, std::uint32_t>;

constexpr std::uint8_t RLE_FIRST_TINT = 239;
constexpr std::uint8_t RLE_LONG_RUN = 248;
constexpr std::uint8_t PICTURE_KEY = 255;

// Checks a picture loaded from a file: the byte size of the picture at the
// start of `data`, or 0 when it does not fit in `size` bytes (or is empty).
std::size_t palette_picture_size(const std::uint8_t* data, std::size_t size);
std::size_t rle_picture_size(const std::uint8_t* data, std::size_t size);

// A reading position in a run-length stream; `used` counts the pixels of the
// run under `codes` that an earlier reader consumed.
struct RleStream {
  const std::uint8_t* codes = nullptr;
  std::int32_t used = 0;
};

// Advances the stream by n pixels.
void rle_skip(RleStream& stream, std::int32_t n);
// The code at pixel (x, y): a palette index or tint code, 255 in a transparent run.
std::uint8_t rle_pixel_at(const std::uint8_t* picture, std::int32_t x, std::int32_t y);

#define VANTARRA_WHOLE_OP(name)                                                     \
  template <int Bytes>                                                              \
  void name(std::uint8_t* bits, std::int32_t pitch, std::int32_t x, std::int32_t y, \
            const std::uint8_t* picture, const PixelMapEntry<Bytes>* map);
#define VANTARRA_PART_OP(name)                                                                 \
  template <int Bytes>                                                                         \
  void name(std::uint8_t* bits, std::int32_t pitch, std::int32_t x, std::int32_t y,            \
            const std::uint8_t* picture, std::int32_t wx1, std::int32_t wy1, std::int32_t wx2, \
            std::int32_t wy2, const PixelMapEntry<Bytes>* map);

// Destination (x + i, y + j) takes picture pixel (i, j), or (w - 1 - i, j)
// mirrored. Windows restrict i to wx1..wx2 and j to wy1..wy2 (inclusive,
// measured on the placed, possibly mirrored, image).
VANTARRA_WHOLE_OP(draw_picture)
VANTARRA_WHOLE_OP(draw_picture_mirrored)
VANTARRA_WHOLE_OP(draw_picture_keyed)
VANTARRA_WHOLE_OP(draw_picture_keyed_mirrored)
VANTARRA_WHOLE_OP(draw_picture_rle)
VANTARRA_WHOLE_OP(draw_picture_rle_mirrored)
VANTARRA_PART_OP(draw_picture_part)
VANTARRA_PART_OP(draw_picture_mirrored_part)
VANTARRA_PART_OP(draw_picture_keyed_part)
VANTARRA_PART_OP(draw_picture_keyed_mirrored_part)
VANTARRA_PART_OP(draw_picture_rle_part)
VANTARRA_PART_OP(draw_picture_rle_mirrored_part)

#undef VANTARRA_WHOLE_OP
#undef VANTARRA_PART_OP

// 2-byte only: run-length drawing whose palette pixels are blended half and
// half with the destination; runs and tints as above.
void draw_picture_rle_blended(std::uint8_t* bits, std::int32_t pitch, std::int32_t x, std::int32_t y,
                              const std::uint8_t* picture, const std::uint16_t* map);
void draw_picture_rle_blended_mirrored(std::uint8_t* bits, std::int32_t pitch, std::int32_t x, std::int32_t y,
                                       const std::uint8_t* picture, const std::uint16_t* map);
void draw_picture_rle_blended_part(std::uint8_t* bits, std::int32_t pitch, std::int32_t x, std::int32_t y,
                                   const std::uint8_t* picture, std::int32_t wx1, std::int32_t wy1,
                                   std::int32_t wx2, std::int32_t wy2, const std::uint16_t* map);
void draw_picture_rle_blended_mirrored_part(std::uint8_t* bits, std::int32_t pitch, std::int32_t x,
                                            std::int32_t y, const std::uint8_t* picture, std::int32_t wx1,
                                            std::int32_t wy1, std::int32_t wx2, std::int32_t wy2,
                                            const std::uint16_t* map);
