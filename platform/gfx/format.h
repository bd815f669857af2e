#pragma once
// Pixel, depth and index formats the device layer knows. The numbering is
// our own; code that stores formats in files maps them explicitly.
#include <cstdint>

namespace platform::gfx {

enum class Format : std::uint32_t {
  Unknown = 0,
  R8G8B8,
  A8R8G8B8,
  X8R8G8B8,
  R5G6B5,
  X1R5G5B5,
  A1R5G5B5,
  A4R4G4B4,
  R3G3B2,
  A8,
  A8R3G3B2,
  X4R4G4B4,
  A2R10G10B10,
  A8P8,
  P8,
  L8,
  A8L8,
  A4L4,
  V8U8,
  L6V5U5,
  X8L8V8U8,
  Q8W8V8U8,
  V16U16,
  A2W10V10U10,
  D16Lockable,
  D32,
  D15S1,
  D24S8,
  D24X8,
  D24X4S4,
  D16,
  Dxt1,
  Dxt2,
  Dxt3,
  Dxt4,
  Dxt5,
  Index16,
  Index32,
};

// Bytes one pixel of the format takes; 0 for compressed formats and for
// formats the software drawing never touches (A2R10G10B10 among them).
int format_bytes_per_pixel(Format format);

// Bytes of one 4 x 4 block of a compressed format; 0 for the others.
int format_block_bytes(Format format);

// Bytes from one row of a surface to the next, and its rows: for compressed
// formats one row of 4 x 4 blocks, so a level 1 pixel wide still holds a block.
std::uint32_t surface_pitch(Format format, std::uint32_t width);
std::uint32_t surface_rows(Format format, std::uint32_t height);

// Bits of stencil in a depth format (8, 4, 1 or 0).
int format_stencil_bits(Format format);

bool format_is_depth(Format format);

const char* format_name(Format format);

}  // namespace platform::gfx
