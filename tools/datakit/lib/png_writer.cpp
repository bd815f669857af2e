/*
 * Builds a PNG in memory as a signature followed by three chunks. png_bytes checks the size, lays
 * the pixels out as rows of RGBA bytes, has zlib_stored wrap them in a zlib stream without
 * compressing, and passes each part to chunk, which frames it and appends its CRC. Two checksums
 * are involved: Adler-32 over the raw rows inside the stream, and CRC-32 over each chunk.
 */
#include "tools/datakit/lib/png_writer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "tools/datakit/lib/kit_error.h"

namespace datakit {

namespace {

void put_be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Length, type, data, CRC of type and data.
void chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  put_be32(out, static_cast<std::uint32_t>(data.size()));
  // Marks where the type begins, because the CRC leaves out the length field before it.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  put_be32(out, crc32(std::span(out).subspan(start)));
}

// A zlib stream of stored blocks of at most 65535 bytes each.
std::vector<std::uint8_t> zlib_stored(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> z = {0x78, 0x01};
  std::size_t at = 0;
  // Runs at least once, so empty input still gets its final block. 70000 bytes give blocks of
  // 65535 and 4465, with only the second flagged last.
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    // The length is repeated with its bits inverted, as a stored block requires; readers reject a
    // mismatch.
    z.push_back(static_cast<std::uint8_t>(~n));
    z.push_back(static_cast<std::uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;  // Adler-32
  for (std::uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put_be32(z, (b << 16) | a);
  return z;
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  // Built on the first call and reused afterwards; entry n is the remainder of byte n after eight
  // shift steps.
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> png_bytes(std::uint32_t width, std::uint32_t height,
                                    std::span<const std::uint32_t> pixels) {
  if (width == 0 || height == 0 || width > 16384 || height > 16384) throw KitError("png: size out of range");
  // Widened before multiplying so the product is computed in std::size_t; the loops below index
  // pixels without further checks.
  if (pixels.size() != std::size_t(width) * height)
    throw KitError("png: pixel count does not match the size");
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put_be32(header, width);
  put_be32(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  chunk(out, "IHDR", header);
  std::vector<std::uint8_t> raw;
  // Four bytes a pixel plus one filter byte a row: a 2 x 2 picture takes 18 bytes.
  raw.reserve((std::size_t(width) * 4 + 1) * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[std::size_t(y) * width + x];
      // PNG wants red, green, blue, alpha, so the top byte of 0xAARRGGBB goes last.
      raw.insert(raw.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
  }
  chunk(out, "IDAT", zlib_stored(raw));
  chunk(out, "IEND", {});
  return out;
}

}  // namespace datakit
