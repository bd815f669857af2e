#pragma once
// The report screen's goal page. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class ReportGoalPanel : public ScreenPanel {
 public:
};

extern ReportGoalPanel report_goal_panel;
