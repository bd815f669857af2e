/*
 * Size arithmetic for packed picture planes, plus the shared way to report a refusal.
 */
#include "platform/image/image.h"

namespace platform::image {

bool is_compressed(Format format) {
  return format == Format::Dxt1 || format == Format::Dxt2 || format == Format::Dxt3 ||
         format == Format::Dxt4 || format == Format::Dxt5;
}

std::uint32_t row_bytes(Format format, std::uint32_t width) {
  // A partly covered block counts whole: a width of 5 gives (5 + 3) / 4 = 2 blocks, 16 bytes in
  // DXT1 and 32 in the others.
  if (is_compressed(format)) return ((width + 3) / 4) * (format == Format::Dxt1 ? 8u : 16u);
  return width * static_cast<std::uint32_t>(gfx::format_bytes_per_pixel(format));
}

std::uint32_t row_count(Format format, std::uint32_t height) {
  return is_compressed(format) ? (height + 3) / 4 : height;
}

std::size_t level_bytes(Format format, std::uint32_t width, std::uint32_t height) {
  return static_cast<std::size_t>(row_bytes(format, width)) * row_count(format, height);
}

std::uint32_t full_chain_levels(std::uint32_t width, std::uint32_t height) {
  std::uint32_t levels = 1;
  // The longer side decides: 8 x 2 halves through 4 and 2 to 1, which gives four levels.
  for (std::uint32_t side = width > height ? width : height; side > 1; side /= 2) ++levels;
  return levels;
}

bool refuse(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace platform::image
