/*
 * Translates between device formats and the engine's format numbers through two switches that must
 * be kept in step. The way back is not exact for every format.
 */
#include "engine/render/format_conversions.h"

using platform::gfx::Format;

std::int32_t d3d_format_bytes_per_pixel(Format format) {
  return platform::gfx::format_bytes_per_pixel(format);
}

std::int32_t pixel_format_from_d3d_format(Format format) {
  switch (format) {
    case Format::R8G8B8:
      return 5;
    case Format::A8R8G8B8:
      return 11;
    case Format::X8R8G8B8:
      return 7;
    case Format::R5G6B5:
      return 3;
    case Format::X1R5G5B5:
    // Both 15-bit layouts share number 2, which converts back to X1R5G5B5, so A1R5G5B5 does not
    // survive a round trip.
    case Format::A1R5G5B5:
      return 2;
    case Format::P8:
      return 8;
    case Format::V8U8:
      return 31;
    default:
      return -1;
  }
}

Format d3d_format_from_pixel_format(std::int32_t number) {
  switch (number) {
    case 5:
      return Format::R8G8B8;
    case 11:
      return Format::A8R8G8B8;
    case 7:
      return Format::X8R8G8B8;
    case 3:
      return Format::R5G6B5;
    case 2:
      return Format::X1R5G5B5;
    case 8:
      return Format::P8;
    case 31:
      return Format::V8U8;
    default:
      return Format::Unknown;
  }
}

// A2R10G10B10 is also four bytes wide but does not count, as its channels are not eight bits each.
bool is_32bit_rgb_format(Format format) { return format == Format::A8R8G8B8 || format == Format::X8R8G8B8; }
