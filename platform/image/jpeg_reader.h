#pragma once
// JPEG files through the IJG library: baseline and progressive, colour or
// grey, into X8R8G8B8. CMYK files and damaged data are refused.
#include <cstdint>
#include <span>
#include <string>

#include "platform/image/image.h"

namespace platform::image {

bool read_jpeg(std::span<const std::uint8_t> file, Image& out, std::string* error = nullptr);

}  // namespace platform::image
