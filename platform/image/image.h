#pragma once
// A decoded picture as the texture loader uploads it: one device format,
// mip levels from the largest, and six faces for a cube map. Rows are
// packed without padding (4 x 4 blocks for the compressed formats).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/format.h"

namespace platform::image {

using platform::gfx::Format;

// Largest side any decoder accepts; bigger files are refused, not allocated.
constexpr std::uint32_t MAX_IMAGE_SIDE = 8192;

struct Image {
  Format format = Format::Unknown;
  std::uint32_t width = 0, height = 0;
  std::uint32_t levels = 0;
  bool cube = false;
  // Face-major: planes[face * levels + level].
  std::vector<std::vector<std::uint8_t>> planes;

  std::uint32_t faces() const { return cube ? 6u : 1u; }
  std::vector<std::uint8_t>& plane(std::uint32_t face, std::uint32_t level) {
    return planes[face * levels + level];
  }
  const std::vector<std::uint8_t>& plane(std::uint32_t face, std::uint32_t level) const {
    return planes[face * levels + level];
  }
  std::uint32_t level_width(std::uint32_t level) const { return level_side(width, level); }
  std::uint32_t level_height(std::uint32_t level) const { return level_side(height, level); }
  static std::uint32_t level_side(std::uint32_t side, std::uint32_t level) {
    return level < 32 && (side >> level) ? side >> level : 1u;
  }
};

// The block formats DXT1 to DXT5.
bool is_compressed(Format format);
// Bytes of one packed row of `width` pixels (of one row of blocks when compressed).
std::uint32_t row_bytes(Format format, std::uint32_t width);
// Rows of `height` pixels (rows of blocks when compressed).
std::uint32_t row_count(Format format, std::uint32_t height);
std::size_t level_bytes(Format format, std::uint32_t width, std::uint32_t height);
// Levels of a full chain down to 1 x 1.
std::uint32_t full_chain_levels(std::uint32_t width, std::uint32_t height);

// Sets `error` (when given) and returns false: the decoders' way to refuse.
bool refuse(std::string* error, const char* why);

}  // namespace platform::image
