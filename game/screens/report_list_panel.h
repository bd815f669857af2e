#pragma once
// The report screen's list page. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>

#include "game/screens/screen_panel.h"

class ReportListPanel : public ScreenPanel {
 public:
  // The 3-D preview drawn after the panels; nothing to show yet.
  void render_preview() {}

  std::int16_t view = 1;
  std::int16_t scroll[2] = {};
  std::uint8_t selection_flag = 0;
  std::uint8_t refresh_pending = 0;  // the tab rebuilds what it shows when next drawn
};

extern ReportListPanel report_list_panel;
