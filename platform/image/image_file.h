#pragma once
// Picks the decoder of a texture file by its extension: DDS, TGA, BMP, JPG.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/image/image.h"

namespace platform::image {

// False for an unknown extension or a file its decoder refuses.
bool read_image_file(std::string_view extension, std::span<const std::uint8_t> file, Image& out,
                     std::string* error = nullptr);

// A picture file held in memory, its decoder picked by its first bytes
// (DDS, BMP and JPEG have signatures; anything else is tried as TGA).
bool read_image_memory(std::span<const std::uint8_t> file, Image& out, std::string* error = nullptr);

}  // namespace platform::image
