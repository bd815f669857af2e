/*
 * Answers size and kind questions about a Format from fixed tables and works out surface layout
 * from them. surface_pitch and surface_rows both ask format_block_bytes first, so compressed
 * formats are measured in 4 x 4 blocks and the others in pixels; pitch times rows then gives the
 * bytes of one level.
 */
#include "platform/gfx/format.h"

namespace platform::gfx {

int format_bytes_per_pixel(Format format) {
  switch (format) {
    case Format::R8G8B8:
      return 3;
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
    case Format::X8L8V8U8:
    case Format::Q8W8V8U8:
    case Format::V16U16:
    case Format::A2W10V10U10:
    case Format::D32:
    case Format::D24S8:
    case Format::D24X8:
    case Format::D24X4S4:
      return 4;
    case Format::R5G6B5:
    case Format::X1R5G5B5:
    case Format::A1R5G5B5:
    case Format::A4R4G4B4:
    case Format::A8R3G3B2:
    case Format::X4R4G4B4:
    case Format::A8P8:
    case Format::A8L8:
    case Format::V8U8:
    case Format::L6V5U5:
    case Format::D16Lockable:
    case Format::D15S1:
    case Format::D16:
      return 2;
    case Format::R3G3B2:
    case Format::A8:
    case Format::P8:
    case Format::L8:
    case Format::A4L4:
      return 1;
    // Compressed and index formats, Unknown and A2R10G10B10 end here, so callers must be ready for
    // 0.
    default:
      return 0;
  }
}

int format_block_bytes(Format format) {
  switch (format) {
    case Format::Dxt1:
      return 8;
    case Format::Dxt2:
    case Format::Dxt3:
    case Format::Dxt4:
    case Format::Dxt5:
      return 16;
    default:
      return 0;
  }
}

std::uint32_t surface_pitch(Format format, std::uint32_t width) {
  // Widths round up to whole blocks: Dxt1 at width 5 gives (5 + 3) / 4 = 2 blocks of 8 bytes, so
  // 16.
  if (int block = format_block_bytes(format)) return ((width + 3) / 4) * static_cast<std::uint32_t>(block);
  int bpp = format_bytes_per_pixel(format);
  // A format without a known pixel size counts as 4 bytes, so A2R10G10B10 at width 10 gets 40 and
  // not 0.
  return width * static_cast<std::uint32_t>(bpp ? bpp : 4);
}

std::uint32_t surface_rows(Format format, std::uint32_t height) {
  return format_block_bytes(format) ? (height + 3) / 4 : height;
}

int format_stencil_bits(Format format) {
  switch (format) {
    case Format::D24S8:
      return 8;
    case Format::D24X4S4:
      return 4;
    case Format::D15S1:
      return 1;
    default:
      return 0;
  }
}

bool format_is_depth(Format format) {
  switch (format) {
    case Format::D16Lockable:
    case Format::D32:
    case Format::D15S1:
    case Format::D24S8:
    case Format::D24X8:
    case Format::D24X4S4:
    case Format::D16:
      return true;
    default:
      return false;
  }
}

const char* format_name(Format format) {
  // Indexed by the enum value, so the order must match Format exactly; a format inserted mid-enum
  // needs its name at the same place here.
  static const char* const names[] = {
      "Unknown",     "R8G8B8", "A8R8G8B8", "X8R8G8B8", "R5G6B5",      "X1R5G5B5", "A1R5G5B5", "A4R4G4B4",
      "R3G3B2",      "A8",     "A8R3G3B2", "X4R4G4B4", "A2R10G10B10", "A8P8",     "P8",       "L8",
      "A8L8",        "A4L4",   "V8U8",     "L6V5U5",   "X8L8V8U8",    "Q8W8V8U8", "V16U16",   "A2W10V10U10",
      "D16Lockable", "D32",    "D15S1",    "D24S8",    "D24X8",       "D24X4S4",  "D16",      "Dxt1",
      "Dxt2",        "Dxt3",   "Dxt4",     "Dxt5",     "Index16",     "Index32"};
  auto i = static_cast<std::size_t>(format);
  return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

}  // namespace platform::gfx
