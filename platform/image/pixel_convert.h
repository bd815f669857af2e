#pragma once
// Pixels of the plain texture formats to and from 0xAARRGGBB, and the
// image operations built on them: a 32-bit copy of a picture, the missing
// levels of a mip chain, the decoding of block-compressed levels and a cube
// made of one picture.
#include <cstdint>

#include "platform/image/image.h"

namespace platform::image {

// The plain formats these operations read and write.
bool is_convertible(Format format);
// `p` points at one pixel of `format`.
std::uint32_t unpack_pixel(Format format, const std::uint8_t* p);
void pack_pixel(Format format, std::uint32_t argb, std::uint8_t* p);

// Every plane becomes A8R8G8B8, or X8R8G8B8 when the source has no alpha.
// Compressed planes are decoded. False for formats it cannot read.
bool convert_to_32bit(Image& image);
// Cuts or extends the chain to `levels` (0: the full chain); new levels are
// box-filtered from the one above (compressed levels through 32 bits and
// encoded again). False for formats it cannot read.
bool set_level_count(Image& image, std::uint32_t levels);
// A plain picture becomes a cube with the picture on all six faces.
void make_cube(Image& image);

}  // namespace platform::image
