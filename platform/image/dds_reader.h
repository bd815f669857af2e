#pragma once
// DDS files: "DDS ", a 124-byte header, then every face's levels from the
// largest. Read: A8R8G8B8, X8R8G8B8, R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5,
// A4R4G4B4, DXT1 to DXT5, with or without a mip chain, and complete cube
// maps. Anything else, and any file shorter than its header says, is refused.
#include <cstdint>
#include <span>
#include <string>

#include "platform/image/image.h"

namespace platform::image {

constexpr std::uint32_t DDS_HEADER_SIZE = 124;
constexpr std::uint32_t DDS_PIXEL_FORMAT_OFFSET = 72;  // within the header

// DDS pixel-format flags.
constexpr std::uint32_t DDPF_ALPHAPIXELS = 0x1;
constexpr std::uint32_t DDPF_FOURCC = 0x4;
constexpr std::uint32_t DDPF_RGB = 0x40;

struct DdsPixelFormat {
  std::uint32_t size = 0, flags = 0, four_cc = 0, bit_count = 0;
  std::uint32_t red_mask = 0, green_mask = 0, blue_mask = 0, alpha_mask = 0;
  bool operator==(const DdsPixelFormat&) const = default;
};

constexpr std::uint32_t four_cc(const char (&code)[5]) {
  return static_cast<std::uint8_t>(code[0]) | static_cast<std::uint8_t>(code[1]) << 8 |
         static_cast<std::uint8_t>(code[2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[3])) << 24;
}

// The pixel-format block of a 124-byte header (the bytes after "DDS ").
DdsPixelFormat dds_pixel_format(const std::uint8_t* header);
// The loader's quick answer whether a file's format carries alpha: DXT2 to
// DXT5 and the exact A8R8G8B8 and A4R4G4B4 layouts do; DXT1, A1R5G5B5 and
// everything else do not.
bool dds_format_has_alpha(const DdsPixelFormat& format);
// The device format of a pixel-format block; Unknown when not read.
Format dds_device_format(const DdsPixelFormat& format);

bool read_dds(std::span<const std::uint8_t> file, Image& out, std::string* error = nullptr);

}  // namespace platform::image
