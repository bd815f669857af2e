#include "platform/image/tga_reader.h"

#include <cstring>

#include "platform/image/pixel_convert.h"

namespace platform::image {
namespace {

constexpr std::size_t HEADER = 18;

std::uint32_t u16_at(const std::uint8_t* p) { return p[0] | p[1] << 8; }

// One source pixel of `bytes` bytes as 0xAARRGGBB.
std::uint32_t source_pixel(const std::uint8_t* p, std::uint32_t bytes) {
  switch (bytes) {
    case 1:
      return 0xFF000000u | p[0] * 0x010101u;
    case 2:
      return unpack_pixel(Format::A1R5G5B5, p);
    case 3:
      return 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
    default:
      return static_cast<std::uint32_t>(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
  }
}

// 0xAARRGGBB as the bytes of an A8R8G8B8 pixel (blue first).
void put_argb(std::uint32_t c, std::uint8_t* p) {
  p[0] = static_cast<std::uint8_t>(c);
  p[1] = static_cast<std::uint8_t>(c >> 8);
  p[2] = static_cast<std::uint8_t>(c >> 16);
  p[3] = static_cast<std::uint8_t>(c >> 24);
}

// `count` stored pixels as A8R8G8B8 bytes. A 32-bit pixel is stored in that
// order already, and a 24-bit one lacks only its alpha.
void put_pixels(const std::uint8_t* from, std::size_t count, std::uint32_t bytes, std::uint8_t* to) {
  if (bytes == 4) {
    std::memcpy(to, from, count * 4);
    return;
  }
  for (std::size_t k = 0; k < count; ++k, from += bytes, to += 4) {
    if (bytes == 3) {
      to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 255;
    } else {
      put_argb(source_pixel(from, bytes), to);
    }
  }
}

// The rows and columns of pixels stored in file order put in picture order:
// rows come bottom-up unless the descriptor says top-down, columns right to
// left when it says so.
std::vector<std::uint8_t> in_picture_order(std::vector<std::uint8_t> stored, std::uint32_t width,
                                           std::uint32_t height, bool top_down, bool right_to_left) {
  if (top_down && !right_to_left) return stored;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> plane(stored.size());
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* from = &stored[(top_down ? y : height - 1 - y) * row];
    std::uint8_t* to = &plane[y * row];
    if (!right_to_left) {
      std::memcpy(to, from, row);
      continue;
    }
    for (std::uint32_t x = 0; x < width; ++x) std::memcpy(to + x * 4, from + (width - 1 - x) * 4, 4);
  }
  return plane;
}

}  // namespace

bool read_tga(std::span<const std::uint8_t> file, Image& out, std::string* error) {
  if (file.size() < HEADER) return refuse(error, "TGA file shorter than its header");
  const std::uint8_t* h = file.data();
  std::uint32_t id_length = h[0], map_type = h[1], type = h[2];
  std::uint32_t map_length = u16_at(h + 5), map_bits = h[7];
  std::uint32_t width = u16_at(h + 12), height = u16_at(h + 14), bits = h[16], descriptor = h[17];
  bool rle = type == 10 || type == 11;
  bool grey = type == 3 || type == 11;
  if (type != 2 && type != 3 && type != 10 && type != 11)
    return refuse(error, "TGA image type not supported");
  if (map_type > 1) return refuse(error, "TGA colour map type unknown");
  if (grey ? bits != 8 : bits != 16 && bits != 24 && bits != 32)
    return refuse(error, "TGA pixel size not supported");
  if (width == 0 || height == 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE)
    return refuse(error, "TGA picture size out of range");
  // A colour map in a true-colour file is skipped.
  std::size_t at = HEADER + id_length + (map_type ? map_length * ((map_bits + 7) / 8) : 0);
  if (at > file.size()) return refuse(error, "TGA file shorter than its header");

  std::uint32_t bytes = bits / 8;
  std::size_t pixels = static_cast<std::size_t>(width) * height;
  // The picture is allocated only when the file can hold its pixels: a raw
  // pixel takes `bytes` bytes, a run packet of 1 + `bytes` bytes at most 128.
  const std::size_t left = file.size() - at;
  const std::size_t most_pixels = rle ? left / (1 + bytes) * 128 : left / bytes;
  if (pixels > most_pixels) return refuse(error, "TGA data ends early");
  std::vector<std::uint8_t> stored(pixels * 4);
  const std::uint8_t* data = file.data();
  std::size_t end = file.size();
  for (std::size_t i = 0; i < pixels;) {
    std::size_t run = 1;
    bool repeat = false;
    if (rle) {
      if (at >= end) return refuse(error, "TGA data ends early");
      std::uint8_t packet = data[at++];
      run = (packet & 0x7F) + 1u;
      repeat = (packet & 0x80) != 0;
      if (run > pixels - i) return refuse(error, "TGA run beyond the picture");
    } else {
      run = pixels;  // a raw file is one run of every pixel
    }
    std::size_t needed = repeat ? bytes : run * bytes;
    if (needed > end - at) return refuse(error, "TGA data ends early");
    std::uint8_t* to = &stored[i * 4];
    put_pixels(data + at, repeat ? 1 : run, bytes, to);
    for (std::size_t k = 1; repeat && k < run; ++k) std::memcpy(to + k * 4, to, 4);
    at += needed;
    i += run;
  }

  Image image;
  // A 16-bit file whose descriptor declares no attribute bit is opaque.
  bool alpha = bits == 32 || (bits == 16 && (descriptor & 0x0F) != 0);
  if (!alpha)
    for (std::size_t k = 3; k < stored.size(); k += 4) stored[k] = 255;
  image.format = alpha ? Format::A8R8G8B8 : Format::X8R8G8B8;
  image.width = width;
  image.height = height;
  image.levels = 1;
  std::vector<std::uint8_t> plane =
      in_picture_order(std::move(stored), width, height, (descriptor & 0x20) != 0, (descriptor & 0x10) != 0);
  image.planes.push_back(std::move(plane));
  out = std::move(image);
  return true;
}

}  // namespace platform::image
