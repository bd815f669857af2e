#pragma once
// The report screen's goal page. So far the least a tab of the report does:
// its place, its show and its hide; what it shows comes with the tab.
#include <cstdint>

#include "game/screens/screen_panel.h"

class ReportGoalPanel : public ScreenPanel {
 public:
  // Placed over the report's frame; opens and closes with it (report_tab.h).
  int init_derived() override;
  void show();
  void hide();
  std::int16_t scroll = 0;
  std::uint8_t refresh_pending = 0;  // the tab rebuilds what it shows when next drawn
};

extern ReportGoalPanel report_goal_panel;
