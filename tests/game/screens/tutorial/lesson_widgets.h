#pragma once
// Widgets of other screens set straight for the lesson tests: a button on
// screen at a rectangle as a frame has drawn it, and a panel marked open or
// closed, without their screens' layouts.
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/panel.h"

inline void place_lesson_button(Button& b, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  b.created = 1;
  b.visible = b.enabled = b.drawn = 1;
  b.scale640 = 0;
  b.click_on_release = 1;
  b.pressed = 0;
  b.x1 = b.hit_x1 = x1, b.y1 = b.hit_y1 = y1, b.x2 = b.hit_x2 = x2, b.y2 = b.hit_y2 = y2;
}

inline void set_lesson_panel_open(Panel& p, bool open) {
  p.flags = static_cast<std::uint8_t>(open ? (p.flags | Panel::OPEN) : (p.flags & ~Panel::OPEN));
}
