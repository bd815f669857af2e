#pragma once
// The head shared by buttons, scroll bars, text fields and text boxes.
#include <cstdint>

class Widget {
 public:
  Widget() { construct(); }
  // The head defaults; the text fields' constructors run the same step.
  void construct() {
    focus_order = 0;
    scale640 = 1;
    enabled = 1;
    visible = 1;
  }
  void enable() { enabled = 1; }
  void disable() { enabled = 0; }
  // Coordinates are screen pixels from now on, not a 640 x 480 layout.
  void set_unscaled() { scale640 = 0; }
  void hide() { visible = 0; }
  void show() { visible = 1; }
  bool is_visible() const { return visible != 0; }
  bool is_active() const { return visible != 0 && enabled != 0; }

  std::uint16_t focus_order = 0;
  std::uint8_t scale640 = 1;
  std::uint8_t enabled = 1;
  std::uint8_t visible = 1;
};
