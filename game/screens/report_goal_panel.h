#pragma once
// The report screen's goal page. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>

#include "game/screens/screen_panel.h"

class ReportGoalPanel : public ScreenPanel {
 public:
  std::int16_t scroll = 0;
  std::uint8_t refresh_pending = 0;  // the tab rebuilds what it shows when next drawn
};

extern ReportGoalPanel report_goal_panel;
