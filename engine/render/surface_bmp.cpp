// The screen capture's 24-bit BMP writer.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/file.h"
#include "engine/render/display_gamma.h"
#include "engine/render/pixel_format.h"
#include "engine/render/surface.h"

namespace {

// A 14-byte file header followed by the 40-byte info header.
constexpr std::uint32_t BMP_HEADERS = 54;

// BMP fields are little-endian, so the low byte goes first: 0x4D42 is stored as 42 4D, the letters
// "BM".
void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// Rows are padded to whole 4-byte groups as readers expect.
std::uint32_t bmp_row_bytes(std::uint32_t width) { return (width * 3 + 3) & ~3u; }

std::vector<std::uint8_t> bmp_headers(std::uint32_t width, std::uint32_t height) {
  std::uint32_t image_size = bmp_row_bytes(width) * height;
  std::vector<std::uint8_t> b;
  put16(b, 0x4D42);
  put32(b, BMP_HEADERS + image_size);
  put16(b, 0);
  put16(b, 0);
  put32(b, BMP_HEADERS);
  put32(b, 40);
  put32(b, width);
  // A positive height declares the rows bottom-up, which is why write_bmp_rows() starts at the
  // last one.
  put32(b, height);
  put16(b, 1);
  put16(b, 24);
  put32(b, 0);
  put32(b, image_size);
  // The fields above take 38 bytes; the remaining 16, resolution and palette counts, are zero.
  b.resize(BMP_HEADERS, 0);
  return b;
}

}  // namespace

void Surface::write_bmp_rows(File& file, bool apply_gamma) {
  const platform::gfx::GammaRamp ramp = display_gamma_ramp(apply_gamma);
  // One buffer serves all rows. Its padding bytes are never written after this and stay zero.
  std::vector<std::uint8_t> row(bmp_row_bytes(width_), 0);
  for (std::int32_t y = static_cast<std::int32_t>(height_) - 1; y >= 0; --y) {
    for (std::uint32_t x = 0; x < width_; ++x) {
      std::uint8_t rgb[3] = {};
      // Without locked bits the pixel stays black, so the file still gets its full size.
      if (bits) get_pixel_rgb(read_pixel_at(static_cast<std::int32_t>(x), y), rgb);
      apply_gamma_ramp(ramp, rgb);
      // BMP stores blue first.
      row[x * 3] = rgb[2];
      row[x * 3 + 1] = rgb[1];
      row[x * 3 + 2] = rgb[0];
    }
    if (!file.write(row.data(), static_cast<std::uint32_t>(row.size()))) return;
  }
}

bool Surface::save_bmp(const char* path, bool apply_gamma) {
  // Locking comes first because it refreshes pixel_format, which the next line compares.
  push_lock();
  if (current_pixel_format() != pixel_format) set_pixel_format(pixel_format);
  File file;
  bool ok = file.create_replacing(path, true, false, FileUse::player);
  if (ok) {
    std::vector<std::uint8_t> headers = bmp_headers(width_, height_);
    ok = file.write(headers.data(), static_cast<std::uint32_t>(headers.size()));
    if (ok) write_bmp_rows(file, apply_gamma);
    ok = ok && file.commit();
  }
  // Reached on failure too, so the lock history stays balanced.
  pop_lock();
  return ok;
}
