#pragma once
// Decoding of the block formats DXT1 to DXT5 for devices that cannot
// sample them. DXT2 and DXT4 (premultiplied alpha) decode as DXT3 and DXT5.
#include <cstdint>
#include <vector>

#include "platform/gfx/format.h"

namespace platform::image {

// One 4 x 4 block into 16 pixels 0xAARRGGBB, rows top to bottom.
void decode_dxt_block(gfx::Format format, const std::uint8_t* block, std::uint32_t out[16]);

// A whole level of packed blocks into A8R8G8B8 bytes (B, G, R, A per pixel).
std::vector<std::uint8_t> decode_dxt(gfx::Format format, std::uint32_t width, std::uint32_t height,
                                     const std::uint8_t* blocks);

}  // namespace platform::image
