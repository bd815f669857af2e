/*
 * Asks the device for its display mode, turns that into an engine pixel-format number and sets up
 * the pixel format and brightness tables from it; the palette is read separately from a file.
 */
#include "engine/render/display_format.h"

#include "engine/core/error_reporter.h"
#include "engine/core/file.h"
#include "engine/render/format_conversions.h"
#include "engine/render/pixel_format.h"

DisplayFormat display_format;

bool DisplayFormat::detect(platform::gfx::Device* d) {
  device = d;
  state = 3;
  palette_loaded = 0;
  spare = 0;
  // Cleared first, so a failed query cannot leave the previous device's number in place.
  pixel_format = -1;
  platform::gfx::DisplayMode mode;
  if (device && platform::gfx::succeeded(device->display_mode(&mode)))
    pixel_format = pixel_format_from_d3d_format(mode.format);
  // Reached with no device, a failed query or a format without a number, such as A2R10G10B10.
  if (pixel_format == -1) {
    error_reporter.warning("Cannot determine the pixel format of this display mode.");
    pixel_format = 3;
  }
  set_pixel_format(pixel_format);
  build_brightness_tables(pixel_format);
  return true;
}

void DisplayFormat::load_palette(const char* path) {
  File file;
  file.open_read(path, true);
  std::uint8_t block[PALETTE_BYTES] = {};
  file.seek(PALETTE_OFFSET, 0);
  file.read(block, PALETTE_BYTES);
  file.close();
  // Packed triples spread into four-byte entries: entry 2 takes bytes 6 to 8, and its fourth byte
  // is left alone.
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) palette[i][c] = block[3 * i + c];
  palette_loaded = 1;
}

void DisplayFormat::release() {
  palette_loaded = 0;
  device = nullptr;
  state = 0;
}
