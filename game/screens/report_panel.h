#pragma once
// The report screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>

#include "game/screens/screen_panel.h"

class ReportPanel : public ScreenPanel {
 public:
  enum : std::int16_t { PAGE_LIST = 1, PAGE_FINANCE = 2, PAGE_GOALS = 3, PAGE_RESEARCH = 4 };
  bool is_sliding() const { return slide_state != 0; }

  std::int16_t page = PAGE_LIST;
  std::uint8_t scroll_reset = 0;  // the page starts at its top when next drawn
  // The page chosen on the screen and the position on the management page.
  std::int16_t page_choice = 0, management_position = 0;
};

extern ReportPanel report_panel;
