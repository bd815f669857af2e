#pragma once
// Encoding into the block formats DXT1 to DXT5, for the mip levels a
// compressed file lacks: a quick endpoint fit by the colour range of each
// block, good enough for the smaller levels it is used for.
#include <cstdint>
#include <vector>

#include "platform/gfx/format.h"

namespace platform::image {

// 16 pixels 0xAARRGGBB (rows top to bottom) into one block. DXT1 takes its
// three-colour mode with the transparent entry when a pixel's alpha is below 128.
void encode_dxt_block(gfx::Format format, const std::uint32_t pixels[16], std::uint8_t* block);

// A whole level of A8R8G8B8 bytes (B, G, R, A per pixel) into packed blocks;
// edge blocks repeat the level's last row and column.
std::vector<std::uint8_t> encode_dxt(gfx::Format format, std::uint32_t width, std::uint32_t height,
                                     const std::uint8_t* argb);

}  // namespace platform::image
