/*
 * Keeps the fixed layout table and a writable copy of one entry, which starts as mode 1. Switching
 * modes copies a whole record, so changes to the current layout never reach the table.
 */
#include "engine/render/screen_layout.h"

namespace {

// Right and bottom edges are inclusive: 590 to 789 is 200 pixels wide.
const ScreenLayout LAYOUTS[2] = {
    {{0,   800, 600, 16,  0,   0,   799, 599, 0, 100, 0,   0,   799, 599,
      800, 600, 590, 494, 789, 593, 200, 100, 0, 0,   799, 599, 800, 600}},
    {{1,    1024, 768, 16,  0,    0,   1023, 767, 0, 100, 0,    0,   1023, 767,
      1024, 768,  814, 662, 1013, 761, 200,  100, 0, 0,   1023, 767, 1024, 768}},
};

}  // namespace

ScreenLayout screen_layout = LAYOUTS[1];

const ScreenLayout* display_mode_info(int n) { return n == 0 || n == 1 ? &LAYOUTS[n] : nullptr; }

void set_display_mode(int n) {
  if (const ScreenLayout* layout = display_mode_info(n)) screen_layout = *layout;
}

std::int32_t display_format_depth(platform::gfx::Format format) {
  using platform::gfx::Format;
  switch (format) {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
      return 32;
    case Format::R5G6B5:
    case Format::X1R5G5B5:
    case Format::A1R5G5B5:
    case Format::A2R10G10B10:
      return 16;
    default:
      return 0;
  }
}
