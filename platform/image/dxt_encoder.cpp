/*
 * Compresses 32-bit pixels into DXT blocks. encode_dxt gathers 4 x 4 pixels at a time, and
 * encode_dxt_block writes a colour half and, except for DXT1, an alpha half before it. Both halves
 * work alike: pick two end points from the block, build the palette the decoder will derive from
 * them, and store for each pixel the index of the nearest entry. The palette arithmetic therefore
 * has to stay in step with the decoder.
 */
#include "platform/image/dxt_encoder.h"

#include <algorithm>

#include "platform/image/image.h"

namespace platform::image {
namespace {

std::uint32_t channel(std::uint32_t c, int shift) { return c >> shift & 255; }

// Adding 127 rounds to the nearest step: 128 becomes (128 * 31 + 127) / 255 = 16 in a 5-bit field,
// which decodes to 131.
std::uint32_t to565(std::uint32_t c) {
  return (channel(c, 16) * 31 + 127) / 255 << 11 | (channel(c, 8) * 63 + 127) / 255 << 5 |
         (channel(c, 0) * 31 + 127) / 255;
}

// The colour a 5:6:5 endpoint decodes to, as the decoder expands it.
void from565(std::uint32_t v, std::int32_t rgb[3]) {
  rgb[0] = static_cast<std::int32_t>((v >> 11 & 31) * 255 / 31);
  rgb[1] = static_cast<std::int32_t>((v >> 5 & 63) * 255 / 63);
  rgb[2] = static_cast<std::int32_t>((v & 31) * 255 / 31);
}

void put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Sum of squared differences over the three colour bytes, at most 195075; alpha in the top byte is
// ignored.
std::int32_t distance(std::uint32_t a, std::uint32_t b) {
  std::int32_t d = 0;
  for (int s = 0; s < 24; s += 8) {
    const std::int32_t e = static_cast<std::int32_t>(channel(a, s)) - static_cast<std::int32_t>(channel(b, s));
    d += e * e;
  }
  return d;
}

// The colour half: the two colours of the block farthest apart are the end
// points, each pixel takes the nearest entry of the palette. With
// `transparent_entry` the three-colour mode is used, whose fourth entry is
// transparent, for pixels with low alpha.
void encode_colours(const std::uint32_t px[16], bool transparent_entry, std::uint8_t* out) {
  // Pixels that will take the transparent entry have no say in the end points.
  auto counts = [&](int i) { return !transparent_entry || channel(px[i], 24) >= 128; };
  std::uint32_t lo = 0, hi = 0;
  // Starting at -1 lets a pixel paired with itself (distance 0) set both end points, so a block of
  // one colour works. If no pixel counts, both stay black.
  std::int32_t widest = -1;
  for (int i = 0; i < 16; ++i)
    for (int j = i; j < 16; ++j)
      if (counts(i) && counts(j) && distance(px[i], px[j]) > widest)
        widest = distance(px[i], px[j]), lo = px[i], hi = px[j];
  std::uint32_t c0 = to565(hi), c1 = to565(lo);
  // Four-colour mode needs c0 > c1, three-colour mode c0 <= c1.
  if (transparent_entry ? c0 > c1 : c0 < c1) std::swap(c0, c1);
  std::int32_t pal[4][3];
  from565(c0, pal[0]);
  from565(c1, pal[1]);
  // Equal end points also land in the three-colour case. Entries 0 to 2 are then the same colour
  // and index 0 wins, which reads alike in both decoder modes.
  const bool four = c0 > c1;
  for (int k = 0; k < 3; ++k) {
    pal[2][k] = four ? (2 * pal[0][k] + pal[1][k]) / 3 : (pal[0][k] + pal[1][k]) / 2;
    pal[3][k] = four ? (pal[0][k] + 2 * pal[1][k]) / 3 : 0;
  }
  std::uint32_t bits = 0;
  for (int i = 0; i < 16; ++i) {
    std::uint32_t best = 0;
    if (transparent_entry && channel(px[i], 24) < 128) {
      best = 3;
    } else {
      std::int32_t best_d = -1;
      // In three-colour mode the fourth entry is left out, as an opaque pixel given it would
      // decode as transparent.
      for (std::uint32_t k = 0; k < (four ? 4u : 3u); ++k) {
        const std::uint32_t entry = static_cast<std::uint32_t>(pal[k][0] << 16 | pal[k][1] << 8 | pal[k][2]);
        const std::int32_t d = distance(entry, px[i]);
        if (best_d < 0 || d < best_d) best_d = d, best = k;
      }
    }
    bits |= best << (2 * i);
  }
  put16(out, c0);
  put16(out + 2, c1);
  put16(out + 4, bits);
  put16(out + 6, bits >> 16);
}

void encode_explicit_alpha(const std::uint32_t px[16], std::uint8_t* out) {
  // Rounds to the nearest of 16 steps, 17 apart: alpha 128 gives 136 / 17 = 8, decoded as 136. The
  // even pixel goes into the low nibble.
  for (int i = 0; i < 8; ++i)
    out[i] = static_cast<std::uint8_t>((channel(px[2 * i], 24) + 8) / 17 |
                                       (channel(px[2 * i + 1], 24) + 8) / 17 << 4);
}

// Eight-value mode between the block's highest and lowest alpha.
void encode_interpolated_alpha(const std::uint32_t px[16], std::uint8_t* out) {
  std::uint32_t a0 = 0, a1 = 255;
  for (int i = 0; i < 16; ++i) a0 = std::max(a0, channel(px[i], 24)), a1 = std::min(a1, channel(px[i], 24));
  std::uint32_t a[8] = {a0, a1};
  for (int i = 1; i < 7; ++i) a[i + 1] = ((7 - i) * a0 + i * a1) / 7;
  std::uint64_t bits = 0;
  // With a single alpha value the indexes stay 0, and entry 0 is a0 in either decoder mode.
  if (a0 > a1)
    for (int i = 0; i < 16; ++i) {
      std::uint64_t best = 0;
      std::uint32_t best_d = 256;
      for (std::uint32_t k = 0; k < 8; ++k) {
        const std::uint32_t v = channel(px[i], 24), d = v > a[k] ? v - a[k] : a[k] - v;
        if (d < best_d) best_d = d, best = k;
      }
      bits |= best << (3 * i);
    }
  out[0] = static_cast<std::uint8_t>(a0);
  out[1] = static_cast<std::uint8_t>(a1);
  for (int i = 0; i < 6; ++i) out[2 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

}  // namespace

void encode_dxt_block(gfx::Format format, const std::uint32_t pixels[16], std::uint8_t* block) {
  using F = gfx::Format;
  if (format == F::Dxt1) {
    bool transparent = false;
    // One pixel with alpha below 128 switches the whole block to three-colour mode.
    for (int i = 0; i < 16; ++i) transparent |= channel(pixels[i], 24) < 128;
    encode_colours(pixels, transparent, block);
    return;
  }
  encode_colours(pixels, false, block + 8);
  if (format == F::Dxt2 || format == F::Dxt3)
    encode_explicit_alpha(pixels, block);
  else
    encode_interpolated_alpha(pixels, block);
}

std::vector<std::uint8_t> encode_dxt(gfx::Format format, std::uint32_t width, std::uint32_t height,
                                     const std::uint8_t* argb) {
  // level_bytes has to agree with the block count walked below, because `block` advances without a
  // check against the end.
  std::vector<std::uint8_t> out(level_bytes(format, width, height));
  const std::size_t block_bytes = format == gfx::Format::Dxt1 ? 8 : 16;
  std::uint8_t* block = out.data();
  std::uint32_t pixels[16];
  for (std::uint32_t by = 0; by < (height + 3) / 4; ++by)
    for (std::uint32_t bx = 0; bx < (width + 3) / 4; ++bx, block += block_bytes) {
      for (std::uint32_t j = 0; j < 4; ++j)
        for (std::uint32_t i = 0; i < 4; ++i) {
          // Clamping repeats the edge: at width 5 the second block reads columns 4, 4, 4, 4. A
          // side of 0 runs no loop, so the subtraction does no harm.
          const std::uint32_t x = std::min(bx * 4 + i, width - 1), y = std::min(by * 4 + j, height - 1);
          const std::uint8_t* p = argb + (static_cast<std::size_t>(y) * width + x) * 4;
          pixels[j * 4 + i] = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                              static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        }
      encode_dxt_block(format, pixels, block);
    }
  return out;
}

}  // namespace platform::image
