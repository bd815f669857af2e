#pragma once
// TGA files: uncompressed or run-length true colour (16, 24 or 32 bits) and
// grey (8 bits), either row order. 32- and 16-bit pictures come out as
// A8R8G8B8, the others as X8R8G8B8; colour-mapped files are refused.
#include <cstdint>
#include <span>
#include <string>

#include "platform/image/image.h"

namespace platform::image {

bool read_tga(std::span<const std::uint8_t> file, Image& out, std::string* error = nullptr);

}  // namespace platform::image
