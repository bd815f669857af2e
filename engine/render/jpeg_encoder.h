#pragma once
// Encodes RGB rows (3 bytes a pixel, rows from the top, no padding) into a
// JPEG block in memory, as large as the picture needs.
#include <cstdint>

class JpegEncoder {
 public:
  // The number of bytes of the picture, its block in `output` (the caller
  // frees it with std::free); 0 and null when the picture could not be made.
  std::uint32_t encode(const std::uint8_t* pixels, std::uint8_t** output, std::int32_t width, std::int32_t height,
                       std::int32_t quality);
};
