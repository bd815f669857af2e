/*
 * Expands DXT blocks into 32-bit pixels. decode_dxt walks the blocks of a level and
 * decode_dxt_block splits each one: DXT1 is 8 bytes of colour, the others have 8 bytes of alpha
 * before the colour. Colours are decoded first, because the alpha step keeps the low 24 bits of
 * each pixel and replaces the top byte.
 */
#include "platform/image/dxt_decoder.h"

#include "platform/image/image.h"

namespace platform::image {
namespace {

// Scales each field to 0..255, rounding down: 31 gives 255, 16 gives 131. The encoder's from565
// uses the same arithmetic and must change with it.
std::uint32_t rgb565(std::uint32_t v, std::uint32_t* r, std::uint32_t* g, std::uint32_t* b) {
  *r = (v >> 11 & 31) * 255 / 31;
  *g = (v >> 5 & 63) * 255 / 63;
  *b = (v & 31) * 255 / 31;
  return *r << 16 | *g << 8 | *b;
}

// The colour half of every block; `opaque_only` forces the four-colour mode
// (DXT3 and DXT5 never use the transparent entry).
void decode_colours(const std::uint8_t* c, bool opaque_only, std::uint32_t out[16]) {
  std::uint32_t c0 = c[0] | c[1] << 8, c1 = c[2] | c[3] << 8;
  std::uint32_t r[4], g[4], b[4], a[4] = {255, 255, 255, 255};
  rgb565(c0, &r[0], &g[0], &b[0]);
  rgb565(c1, &r[1], &g[1], &b[1]);
  // The order of the raw 16-bit end points selects the mode. With reds 255 and 0, four-colour mode
  // adds 170 and 85.
  if (c0 > c1 || opaque_only) {
    r[2] = (2 * r[0] + r[1]) / 3, g[2] = (2 * g[0] + g[1]) / 3, b[2] = (2 * b[0] + b[1]) / 3;
    r[3] = (r[0] + 2 * r[1]) / 3, g[3] = (g[0] + 2 * g[1]) / 3, b[3] = (b[0] + 2 * b[1]) / 3;
  } else {
    r[2] = (r[0] + r[1]) / 2, g[2] = (g[0] + g[1]) / 2, b[2] = (b[0] + b[1]) / 2;
    r[3] = g[3] = b[3] = a[3] = 0;
  }
  std::uint32_t bits = c[4] | c[5] << 8 | c[6] << 16 | static_cast<std::uint32_t>(c[7]) << 24;
  for (int i = 0; i < 16; ++i) {
    // Two bits per pixel, first pixel lowest: a first index byte of 0xE4 gives the top row entries
    // 0, 1, 2, 3.
    std::uint32_t k = bits >> (2 * i) & 3;
    out[i] = a[k] << 24 | r[k] << 16 | g[k] << 8 | b[k];
  }
}

void explicit_alpha(const std::uint8_t* p, std::uint32_t out[16]) {
  for (int i = 0; i < 16; ++i) {
    // Even pixels use the low nibble. Multiplying by 17 maps 0..15 onto 0..255, so 8 becomes 136.
    std::uint32_t nibble = p[i / 2] >> (4 * (i & 1)) & 15;
    out[i] = (out[i] & 0xFFFFFFu) | (nibble * 17) << 24;
  }
}

void interpolated_alpha(const std::uint8_t* p, std::uint32_t out[16]) {
  std::uint32_t a[8] = {p[0], p[1]};
  if (a[0] > a[1]) {
    // End points 255 and 0 give 218 for entry 2 down to 36 for entry 7.
    for (int i = 1; i < 7; ++i) a[i + 1] = ((7 - i) * a[0] + i * a[1]) / 7;
  } else {
    for (int i = 1; i < 5; ++i) a[i + 1] = ((5 - i) * a[0] + i * a[1]) / 5;
    a[6] = 0;
    a[7] = 255;
  }
  // Sixteen 3-bit indexes take 48 bits, hence the 64-bit word.
  std::uint64_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= static_cast<std::uint64_t>(p[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) out[i] = (out[i] & 0xFFFFFFu) | a[bits >> (3 * i) & 7] << 24;
}

}  // namespace

void decode_dxt_block(gfx::Format format, const std::uint8_t* block, std::uint32_t out[16]) {
  using F = gfx::Format;
  if (format == F::Dxt1) {
    decode_colours(block, false, out);
    return;
  }
  decode_colours(block + 8, true, out);
  if (format == F::Dxt2 || format == F::Dxt3)
    explicit_alpha(block, out);
  else
    interpolated_alpha(block, out);
}

std::vector<std::uint8_t> decode_dxt(gfx::Format format, std::uint32_t width, std::uint32_t height,
                                     const std::uint8_t* blocks) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
  std::size_t block_bytes = format == gfx::Format::Dxt1 ? 8 : 16;
  std::uint32_t pixels[16];
  for (std::uint32_t by = 0; by < (height + 3) / 4; ++by)
    for (std::uint32_t bx = 0; bx < (width + 3) / 4; ++bx, blocks += block_bytes) {
      decode_dxt_block(format, blocks, pixels);
      // Blocks at the right and bottom edges may reach past the level; those pixels are dropped. A
      // 5 x 5 level reads 2 x 2 blocks.
      for (std::uint32_t j = 0; j < 4 && by * 4 + j < height; ++j)
        for (std::uint32_t i = 0; i < 4 && bx * 4 + i < width; ++i) {
          std::uint8_t* p = &out[((static_cast<std::size_t>(by) * 4 + j) * width + bx * 4 + i) * 4];
          std::uint32_t c = pixels[j * 4 + i];
          p[0] = static_cast<std::uint8_t>(c), p[1] = static_cast<std::uint8_t>(c >> 8);
          p[2] = static_cast<std::uint8_t>(c >> 16), p[3] = static_cast<std::uint8_t>(c >> 24);
        }
    }
  return out;
}

}  // namespace platform::image
