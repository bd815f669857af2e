#pragma once
// The report screen's finance page. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>

#include "game/screens/screen_panel.h"

class ReportReportPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t OWN_SELECTION_PAGE = 4;
  std::int16_t sub_page = 0;  // 0 to 5
  std::uint8_t highlight = 0;
  std::int16_t selection = 0;
  // The selection kept for the other sub-pages and the one kept for sub-page 4.
  std::int16_t other_pages_selection = 0, own_page_selection = 0;
  std::uint8_t refresh_pending = 0;  // the tab rebuilds what it shows when next drawn
};

extern ReportReportPanel report_report_panel;
