#pragma once
// The report screen's management page. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class ReportManagementPanel : public ScreenPanel {
 public:
  // The 3-D preview drawn after the panels; nothing to show yet.
  void render_preview() {}
};

extern ReportManagementPanel report_management_panel;
