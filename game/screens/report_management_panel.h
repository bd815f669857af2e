#pragma once
// The report screen's management page. So far the least a tab of the report does:
// its place, its show and its hide; what it shows comes with the tab.
#include <cstdint>

#include "game/screens/screen_panel.h"

class ReportManagementPanel : public ScreenPanel {
 public:
  // Placed over the report's frame; opens and closes with it (report_tab.h).
  int init_derived() override;
  void show();
  void hide();
  // The 3-D preview drawn after the panels; nothing to show yet.
  void render_preview() {}

  std::int16_t page = 0;  // the tab's page; the select mode opens on the first
};

extern ReportManagementPanel report_management_panel;
