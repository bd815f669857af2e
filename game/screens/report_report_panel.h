#pragma once
// The report screen's finance page. So far the least a tab of the report does:
// its place, its show and its hide; what it shows comes with the tab.
#include <cstdint>

#include "game/screens/screen_panel.h"

class ReportReportPanel : public ScreenPanel {
 public:
  // Placed over the report's frame; opens and closes with it (report_tab.h).
  int init_derived() override;
  void show();
  void hide();
  static constexpr std::int16_t OWN_SELECTION_PAGE = 4;
  std::int16_t sub_page = 0;  // 0 to 5
  std::uint8_t highlight = 0;
  std::int16_t selection = 0;
  // The selection kept for the other sub-pages and the one kept for sub-page 4.
  std::int16_t other_pages_selection = 0, own_page_selection = 0;
  std::uint8_t refresh_pending = 0;  // the tab rebuilds what it shows when next drawn
};

extern ReportReportPanel report_report_panel;
