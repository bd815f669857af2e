#pragma once
// The visitor information screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>
#include <string>

#include "game/screens/screen_panel.h"

class VisitorPanel : public ScreenPanel {
 public:
  // The 3-D preview drawn after the panels; nothing to show yet.
  void render_preview() {}
  std::int16_t unit_id = 0, list_position = 0;  // the visitor shown, its place in the zoo's visitor list
  std::uint8_t page = 0;
};

extern VisitorPanel visitor_panel;
