/*
 * Decodes a BMP file held in memory into a one-level, 32-bit image. read_bmp checks the signature,
 * has read_header fill a Header with the size, channel masks and palette place, then loads the
 * palette and converts each row. Sizes and offsets taken from the file are compared with its
 * length before the bytes they lead to are read. The result is built in a local image, so a
 * refused file leaves `out` unchanged.
 */
#include "platform/image/bmp_reader.h"

#include <bit>

namespace platform::image {
namespace {

constexpr std::size_t FILE_HEADER = 14;
constexpr std::uint32_t BI_RGB = 0, BI_BITFIELDS = 3;

std::uint32_t u16_at(const std::uint8_t* p) { return p[0] | p[1] << 8; }
std::uint32_t u32_at(const std::uint8_t* p) {
  // The cast keeps a top byte of 0x80 or more out of the sign bit of an int.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// One channel of a bit-field pixel scaled to 8 bits.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
  // An empty mask would otherwise lead to a shift by 32 and a division by zero.
  if (mask == 0) return 0;
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask >> shift);
  std::uint32_t v = (pixel & mask) >> shift;
  std::uint32_t top = (bits >= 32) ? 0xFFFFFFFFu : (1u << bits) - 1;
  // Adding top / 2 rounds to nearest: 16 in a 5-bit channel gives (16 * 255 + 15) / 31 = 132. A
  // wide channel times 255 needs the 64 bits.
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(v) * 255 + top / 2) / top);
}

// The two header forms brought to one shape; palette_at counts from the start of the file, and the
// masks are red, green, blue.
struct Header {
  std::uint32_t width = 0, height = 0, bits = 0, compression = BI_RGB, colours_used = 0;
  bool top_down = false;
  std::uint32_t masks[3] = {};
  std::size_t palette_at = 0, palette_entry = 4;
};

// The caller must already have checked that the file holds FILE_HEADER + 12 bytes.
bool read_header(std::span<const std::uint8_t> file, Header& h, std::string* error) {
  const std::uint8_t* p = file.data() + FILE_HEADER;
  std::uint32_t info_size = u32_at(p);
  if (info_size != 12 && info_size < 40) return refuse(error, "BMP info header of unknown size");
  if (info_size > file.size() - FILE_HEADER) return refuse(error, "BMP file shorter than its header");
  std::int64_t height;
  // The short header has 16-bit sizes and three-byte palette entries, and no compression field, so
  // BI_RGB stays.
  if (info_size == 12) {
    h.width = u16_at(p + 4);
    height = static_cast<std::int16_t>(u16_at(p + 6));
    h.bits = u16_at(p + 10);
    h.palette_entry = 3;
  } else {
    h.width = u32_at(p + 4);
    height = static_cast<std::int32_t>(u32_at(p + 8));
    h.bits = u16_at(p + 14);
    h.compression = u32_at(p + 16);
    h.colours_used = u32_at(p + 32);
    if (static_cast<std::int32_t>(h.width) < 0) return refuse(error, "BMP width out of range");
  }
  h.top_down = height < 0;
  // A negative height marks rows stored top to bottom. In 64 bits even the lowest 32-bit value can
  // be negated.
  h.height = static_cast<std::uint32_t>(height < 0 ? -height : height);
  if (h.width == 0 || h.height == 0 || h.width > MAX_IMAGE_SIDE || h.height > MAX_IMAGE_SIDE)
    return refuse(error, "BMP picture size out of range");
  h.palette_at = FILE_HEADER + info_size;
  if (h.compression == BI_BITFIELDS) {
    if (h.bits != 16 && h.bits != 32) return refuse(error, "BMP bit fields need 16 or 32 bits");
    // Version 1 headers keep the masks right after the header.
    std::size_t at = info_size == 40 ? h.palette_at : FILE_HEADER + 40;
    if (at + 12 > file.size()) return refuse(error, "BMP file shorter than its masks");
    for (int i = 0; i < 3; ++i) h.masks[i] = u32_at(file.data() + at + 4 * i);
    if (info_size == 40) h.palette_at += 12;
  } else if (h.compression != BI_RGB) {
    return refuse(error, "BMP compression not supported");
  } else if (h.bits == 16) {
    // Without masks in the file, 16-bit pixels have five bits a channel.
    h.masks[0] = 0x7C00, h.masks[1] = 0x3E0, h.masks[2] = 0x1F;
  } else if (h.bits == 32) {
    h.masks[0] = 0xFF0000, h.masks[1] = 0xFF00, h.masks[2] = 0xFF;
  }
  if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32)
    return refuse(error, "BMP pixel size not supported");
  return true;
}

}  // namespace

bool read_bmp(std::span<const std::uint8_t> file, Image& out, std::string* error) {
  if (file.size() < FILE_HEADER + 12) return refuse(error, "BMP file shorter than its header");
  if (file[0] != 'B' || file[1] != 'M') return refuse(error, "not a BMP file");
  Header h;
  if (!read_header(file, h, error)) return false;
  std::uint32_t data_at = u32_at(file.data() + 10);

  // The palette: its entries must lie in the file; indices beyond it read black.
  std::uint32_t palette[256] = {};
  std::uint32_t palette_size = 0;
  if (h.bits <= 8) {
    // A count of 0 or one too large means a full palette: with 4 bits, 10 stays 10, while 0 and
    // 300 become 16.
    palette_size = h.colours_used && h.colours_used < (1u << h.bits) ? h.colours_used : 1u << h.bits;
    // The first test must come first, or the subtraction could wrap around.
    if (h.palette_at > file.size() || palette_size * h.palette_entry > file.size() - h.palette_at)
      return refuse(error, "BMP file shorter than its palette");
    for (std::uint32_t i = 0; i < palette_size; ++i) {
      const std::uint8_t* e = file.data() + h.palette_at + i * h.palette_entry;
      palette[i] = 0xFF000000u | e[2] << 16 | e[1] << 8 | e[0];
    }
  }

  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, so 16 bytes.
  std::size_t stride = ((static_cast<std::size_t>(h.width) * h.bits + 31) / 32) * 4;
  if (data_at > file.size() || stride * h.height > file.size() - data_at)
    return refuse(error, "BMP file shorter than its pixels");

  Image image;
  image.format = Format::X8R8G8B8;
  image.width = h.width;
  image.height = h.height;
  image.levels = 1;
  std::vector<std::uint8_t> plane(static_cast<std::size_t>(h.width) * h.height * 4);
  for (std::uint32_t y = 0; y < h.height; ++y) {
    // Output rows run top to bottom, so a bottom-up file is read from its last row.
    const std::uint8_t* row = file.data() + data_at + stride * (h.top_down ? y : h.height - 1 - y);
    for (std::uint32_t x = 0; x < h.width; ++x) {
      std::uint32_t c;
      if (h.bits <= 8) {
        std::size_t bit = static_cast<std::size_t>(x) * h.bits;
        // The leftmost pixel sits in the highest bits: with 4 bits, x = 2 takes the high half of
        // byte 1 and x = 3 the low half.
        std::uint32_t index = row[bit / 8] >> (8 - h.bits - bit % 8) & ((1u << h.bits) - 1);
        c = palette[index];
      } else if (h.bits == 24) {
        c = row[x * 3 + 2] << 16 | row[x * 3 + 1] << 8 | row[x * 3];
      } else {
        std::uint32_t v = h.bits == 16 ? u16_at(row + x * 2) : u32_at(row + x * 4);
        c = channel(v, h.masks[0]) << 16 | channel(v, h.masks[1]) << 8 | channel(v, h.masks[2]);
      }
      std::uint8_t* p = &plane[(static_cast<std::size_t>(y) * h.width + x) * 4];
      // Bytes are stored blue, green, red, then a constant 0xFF.
      p[0] = static_cast<std::uint8_t>(c), p[1] = static_cast<std::uint8_t>(c >> 8);
      p[2] = static_cast<std::uint8_t>(c >> 16), p[3] = 0xFF;
    }
  }
  image.planes.push_back(std::move(plane));
  out = std::move(image);
  return true;
}

}  // namespace platform::image
