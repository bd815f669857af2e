#pragma once
// BMP files: 1-, 4- and 8-bit palette pictures, 16-bit (5-5-5 or bit
// fields), 24-bit and 32-bit (plain or bit fields), bottom-up or top-down.
// The result is X8R8G8B8. Run-length compressed files are refused.
#include <cstdint>
#include <span>
#include <string>

#include "platform/image/image.h"

namespace platform::image {

bool read_bmp(std::span<const std::uint8_t> file, Image& out, std::string* error = nullptr);

}  // namespace platform::image
