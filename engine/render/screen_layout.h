#pragma once
// The two screen layouts the interface is drawn for (mode 0: 800 x 600,
// mode 1: 1024 x 768) and the current one, which the interface, the input
// devices and the zoo view read.
#include <array>
#include <cstdint>

#include "platform/gfx/format.h"

struct ScreenLayout {
  // 0 mode; 1, 2 width, height; 3 colour depth; 4-7 mouse area; 8, 9 wheel
  // range; 10-13 3-D view rectangle; 14, 15 its size; 16-19 the lower-right
  // 200 x 100 rectangle; 20, 21 its size; 22-25 interface rectangle; 26, 27
  // its size.
  std::array<std::int32_t, 28> values{};

  std::int32_t mode() const { return values[0]; }
  std::int32_t width() const { return values[1]; }
  std::int32_t height() const { return values[2]; }
};

extern ScreenLayout screen_layout;

// The fixed record of mode 0 or 1; null for any other n.
const ScreenLayout* display_mode_info(int n);
// Makes mode 0 or 1 current; other n change nothing.
void set_display_mode(int n);
// 32 or 16 for display formats the layouts can use, 0 for the others.
std::int32_t display_format_depth(platform::gfx::Format format);
