#pragma once
// A PNG image writer for the kit's pictures: 8-bit RGBA, no filtering, the
// image data in stored (uncompressed) deflate blocks, so it needs no
// compression library. Files are larger than compressed ones; the kit's
// previews are small enough for that not to matter.
#include <cstdint>
#include <span>
#include <vector>

namespace datakit {

// `pixels` holds width x height values 0xAARRGGBB, rows top to bottom.
std::vector<std::uint8_t> png_bytes(std::uint32_t width, std::uint32_t height,
                                    std::span<const std::uint32_t> pixels);

// The CRC-32 of PNG chunks (and zip files), over `bytes`.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace datakit
