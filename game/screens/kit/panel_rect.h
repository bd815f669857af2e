#pragma once
// Where a screen stands: its rectangle at (x, y), which is also the place
// it returns to and its saved position.
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/panel.h"

inline void set_home_rect(Panel& panel, std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h) {
  panel.x1 = panel.home_x = panel.rest_x = x;
  panel.y1 = panel.home_y = panel.rest_y = y;
  panel.width = w;
  panel.height = h;
  panel.x2 = static_cast<std::int16_t>(x + w - 1);
  panel.y2 = static_cast<std::int16_t>(y + h - 1);
}

// A button at (x, y) from the panel's corner.
inline void place_button(const Panel& panel, Button& button, std::int32_t x, std::int32_t y) {
  button.move(static_cast<std::int16_t>(panel.x1 + x), static_cast<std::int16_t>(panel.y1 + y), -1, -1, false);
}
