#pragma once
// The report screen's list page. So far the least a tab of the report does:
// its place, its show and its hide; what it shows comes with the tab.
#include <cstdint>

#include "game/screens/screen_panel.h"

class ReportListPanel : public ScreenPanel {
 public:
  // Placed over the report's frame; opens and closes with it (report_tab.h).
  int init_derived() override;
  void show();
  void hide();
  // The 3-D preview drawn after the panels; nothing to show yet.
  void render_preview() {}

  std::int16_t view = 1;
  std::int16_t scroll[2] = {};
  std::uint8_t selection_flag = 0;
  std::uint8_t refresh_pending = 0;  // the tab rebuilds what it shows when next drawn
};

extern ReportListPanel report_list_panel;
