/*
 * Converts pixels by way of one 32-bit value, 0xAARRGGBB, and builds whole-picture operations on
 * that. unpack_pixel and pack_pixel are the two ends; halve works between them to make the next
 * mip level, with a bytewise route for 32-bit formats. set_level_count calls halve for missing
 * levels and puts the DXT decoder and encoder around it for compressed pictures. The operations
 * change the image in place and keep planes face-major: all levels of one face, then the next
 * face.
 */
#include "platform/image/pixel_convert.h"

#include "platform/image/dxt_decoder.h"
#include "platform/image/dxt_encoder.h"

namespace platform::image {
namespace {

// With 5 bits, 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132. One copy of the high bits
// fills the gap only for widths of 4 or more; the callers use 4, 5 and 6.
std::uint32_t expand(std::uint32_t value, int bits) {
  // Replicates the high bits so that full scale stays full scale.
  std::uint32_t v = value << (8 - bits);
  return v | (v >> bits);
}

// Lowest byte first whatever the host's byte order: bytes 0x34, 0x12 give 0x1234. n may be at most
// 4.
std::uint32_t load(const std::uint8_t* p, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return v;
}

void store(std::uint8_t* p, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// All DXT formats count as having alpha, DXT1 included because its blocks can hold transparent
// pixels.
bool has_alpha(Format format) {
  return format == Format::A8R8G8B8 || format == Format::A1R5G5B5 || format == Format::A4R4G4B4 ||
         format == Format::A8 || is_compressed(format);
}

}  // namespace

// This list has to match the cases of unpack_pixel and pack_pixel: for other formats the first
// returns 0 and the second writes nothing.
bool is_convertible(Format format) {
  switch (format) {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
    case Format::R8G8B8:
    case Format::R5G6B5:
    case Format::X1R5G5B5:
    case Format::A1R5G5B5:
    case Format::A4R4G4B4:
    case Format::X4R4G4B4:
    case Format::L8:
    case Format::A8:
      return true;
    default:
      return false;
  }
}

std::uint32_t unpack_pixel(Format format, const std::uint8_t* p) {
  switch (format) {
    case Format::A8R8G8B8:
      return load(p, 4);
    case Format::X8R8G8B8:
      return load(p, 4) | 0xFF000000u;
    case Format::R8G8B8:
      return load(p, 3) | 0xFF000000u;
    case Format::R5G6B5: {
      std::uint32_t v = load(p, 2);
      return argb(255, expand(v >> 11 & 31, 5), expand(v >> 5 & 63, 6), expand(v & 31, 5));
    }
    case Format::X1R5G5B5:
    case Format::A1R5G5B5: {
      std::uint32_t v = load(p, 2);
      // The single alpha bit becomes 0 or 255; in the X format it is ignored and the pixel is
      // opaque.
      std::uint32_t a = format == Format::X1R5G5B5 || (v & 0x8000) ? 255 : 0;
      return argb(a, expand(v >> 10 & 31, 5), expand(v >> 5 & 31, 5), expand(v & 31, 5));
    }
    case Format::A4R4G4B4:
    case Format::X4R4G4B4: {
      std::uint32_t v = load(p, 2);
      std::uint32_t a = format == Format::X4R4G4B4 ? 255 : expand(v >> 12 & 15, 4);
      return argb(a, expand(v >> 8 & 15, 4), expand(v >> 4 & 15, 4), expand(v & 15, 4));
    }
    case Format::L8:
      return argb(255, p[0], p[0], p[0]);
    case Format::A8:
      // An alpha-only pixel reads as black with that alpha.
      return argb(p[0], 0, 0, 0);
    default:
      return 0;
  }
}

void pack_pixel(Format format, std::uint32_t c, std::uint8_t* p) {
  std::uint32_t a = c >> 24, r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
  switch (format) {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
      store(p, c, 4);
      break;
    case Format::R8G8B8:
      store(p, c, 3);
      break;
    case Format::R5G6B5:
      // Dropping the low bits undoes expand exactly: 16 was widened to 132, and 132 >> 3 is 16
      // again.
      store(p, (r >> 3) << 11 | (g >> 2) << 5 | b >> 3, 2);
      break;
    case Format::X1R5G5B5:
    case Format::A1R5G5B5:
      // One bit of alpha is left, split at the middle: 127 stores 0, 128 stores 1.
      store(p, (a >= 128 ? 0x8000u : 0u) | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3, 2);
      break;
    case Format::A4R4G4B4:
    case Format::X4R4G4B4:
      store(p, (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4, 2);
      break;
    case Format::L8:
      // The weights add up to 256, so the shift by 8 keeps white at 255 and black at 0.
      p[0] = static_cast<std::uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
      break;
    case Format::A8:
      p[0] = static_cast<std::uint8_t>(a);
      break;
    default:
      break;
  }
}

bool convert_to_32bit(Image& image) {
  Format from = image.format;
  if (from == Format::A8R8G8B8 || from == Format::X8R8G8B8) return true;
  // Unreadable formats are turned away before any plane has changed.
  if (!is_convertible(from) && !is_compressed(from)) return false;
  Format to = has_alpha(from) ? Format::A8R8G8B8 : Format::X8R8G8B8;
  int bpp = gfx::format_bytes_per_pixel(from);
  for (std::uint32_t face = 0; face < image.faces(); ++face)
    for (std::uint32_t level = 0; level < image.levels; ++level) {
      std::uint32_t w = image.level_width(level), h = image.level_height(level);
      std::vector<std::uint8_t>& plane = image.plane(face, level);
      if (is_compressed(from)) {
        plane = decode_dxt(from, w, h, plane.data());
        continue;
      }
      // A new buffer is needed because the 32-bit pixels take more room than the source pixels.
      std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
      for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i)
        store(&out[i * 4], unpack_pixel(from, &plane[i * static_cast<std::size_t>(bpp)]), 4);
      plane = std::move(out);
    }
  image.format = to;
  return true;
}

namespace {

// halve() for the 32-bit formats, byte by byte: the mean of each byte is the
// mean of its channel, and an X8R8G8B8 pixel's unused byte reads as 255. A
// side of one pixel counts its pixel twice, which gives the same mean.
std::vector<std::uint8_t> halve_32(bool opaque, const std::vector<std::uint8_t>& src, std::uint32_t w,
                                   std::uint32_t h) {
  const std::uint32_t nw = w > 1 ? w / 2 : 1, nh = h > 1 ? h / 2 : 1;
  // A step of 0 makes the second column or row the same pixel as the first. With w = 1 and values
  // 10 above 20, the sum is 10 + 10 + 20 + 20 + 2 = 62, and 62 >> 2 gives the mean, 15.
  const std::size_t step = w > 1 ? 4 : 0, row = static_cast<std::size_t>(w) * 4, down = h > 1 ? row : 0;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(nw) * nh * 4);
  std::uint8_t* to = out.data();
  for (std::uint32_t y = 0; y < nh; ++y) {
    // Source rows are taken in pairs. An odd side loses its last row or column: width 5 gives 2
    // pixels, from columns 0 to 3.
    const std::uint8_t* a = src.data() + (h > 1 ? 2 * static_cast<std::size_t>(y) : y) * row;
    for (std::uint32_t x = 0; x < nw; ++x, a += 2 * step, to += 4) {
      const std::uint8_t* b = a + down;
      for (std::size_t k = 0; k < 4; ++k)
        to[k] = static_cast<std::uint8_t>((a[k] + a[k + step] + b[k] + b[k + step] + 2u) >> 2);
      if (opaque) to[3] = 255;
    }
  }
  return out;
}

// One level of half the size: each pixel the mean of up to 2 x 2 pixels above.
std::vector<std::uint8_t> halve(Format format, const std::vector<std::uint8_t>& src, std::uint32_t w,
                                std::uint32_t h) {
  if (format == Format::A8R8G8B8 || format == Format::X8R8G8B8)
    return halve_32(format == Format::X8R8G8B8, src, w, h);
  auto bpp = static_cast<std::size_t>(gfx::format_bytes_per_pixel(format));
  std::uint32_t nw = w > 1 ? w / 2 : 1, nh = h > 1 ? h / 2 : 1;
  std::uint32_t sx = w > 1 ? 2 : 1, sy = h > 1 ? 2 : 1;
  std::vector<std::uint8_t> out(nw * nh * bpp);
  for (std::uint32_t y = 0; y < nh; ++y)
    for (std::uint32_t x = 0; x < nw; ++x) {
      std::uint32_t sum[4] = {};
      for (std::uint32_t j = 0; j < sy; ++j)
        for (std::uint32_t i = 0; i < sx; ++i) {
          std::size_t at = ((static_cast<std::size_t>(y) * sy + j) * w + x * sx + i) * bpp;
          std::uint32_t c = unpack_pixel(format, &src[at]);
          // Each channel has its own sum, so a carry cannot spill into its neighbour.
          for (int k = 0; k < 4; ++k) sum[k] += c >> (8 * k) & 255;
        }
      std::uint32_t n = sx * sy, c = 0;
      // Adding n / 2 rounds to nearest: four values summing to 6 give (6 + 2) / 4 = 2. The largest
      // sum, 1020, gives 255 and still fits its byte.
      for (int k = 0; k < 4; ++k) c |= ((sum[k] + n / 2) / n) << (8 * k);
      pack_pixel(format, c, &out[(static_cast<std::size_t>(y) * nw + x) * bpp]);
    }
  return out;
}

}  // namespace

// The image must already have at least one level, since each new one is made from the level above
// it.
bool set_level_count(Image& image, std::uint32_t levels) {
  std::uint32_t full = full_chain_levels(image.width, image.height);
  if (levels == 0 || levels > full) levels = full;
  if (levels == image.levels) return true;
  const bool compressed = is_compressed(image.format);
  // Only extending needs readable pixels; cutting just moves planes, so it works for any format.
  if (levels > image.levels && !is_convertible(image.format) && !compressed) return false;
  std::vector<std::vector<std::uint8_t>> planes;
  for (std::uint32_t face = 0; face < image.faces(); ++face) {
    // A compressed chain is filtered in 32 bits and each new level encoded.
    std::vector<std::uint8_t> above;
    for (std::uint32_t level = 0; level < levels; ++level) {
      const std::uint32_t w = image.level_width(level), h = image.level_height(level);
      if (level < image.levels) {
        // Planes are moved out, so the image is incomplete until the new list is assigned after
        // the loops.
        planes.push_back(std::move(image.plane(face, level)));
        // Only the last existing level is decoded: going from 3 levels to 5, that is level 2. When
        // the chain is cut this condition is never met.
        if (compressed && level + 1 == image.levels) above = decode_dxt(image.format, w, h, planes.back().data());
        continue;
      }
      const std::uint32_t aw = image.level_width(level - 1), ah = image.level_height(level - 1);
      if (!compressed) {
        // planes.back() is the level above on the same face, because levels are pushed in order.
        planes.push_back(halve(image.format, planes.back(), aw, ah));
        continue;
      }
      // The 32-bit copy carries on to the next level, so the loss from encoding does not build up
      // along the chain.
      above = halve(Format::A8R8G8B8, above, aw, ah);
      planes.push_back(encode_dxt(image.format, w, h, above.data()));
    }
  }
  image.planes = std::move(planes);
  image.levels = levels;
  return true;
}

void make_cube(Image& image) {
  if (image.cube) return;
  std::vector<std::vector<std::uint8_t>> planes;
  // Appending the whole chain six times gives the face-major order: with 3 levels, face 2 level 1
  // is plane 2 * 3 + 1 = 7, a copy of old plane 1.
  for (int face = 0; face < 6; ++face) planes.insert(planes.end(), image.planes.begin(), image.planes.end());
  image.planes = std::move(planes);
  image.cube = true;
}

}  // namespace platform::image
