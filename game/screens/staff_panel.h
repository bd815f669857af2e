#pragma once
// The staff list. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>
#include <string>

#include "game/screens/screen_panel.h"

class StaffPanel : public ScreenPanel {
 public:
  // The 3-D preview drawn after the panels; nothing to show yet.
  void render_preview() {}
  static constexpr std::uint8_t SINGLE_PERSON = 0;
  std::int16_t unit_id = 0, list_position = 0;  // the person shown, its place in the zoo's staff list
  std::uint8_t view_kind = SINGLE_PERSON;
  std::uint8_t page = 0;
};

extern StaffPanel staff_panel;
