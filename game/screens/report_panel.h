#pragma once
// The report screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>
#include <string>

#include "game/screens/screen_panel.h"

class ReportPanel : public ScreenPanel {
 public:
  static constexpr std::uint8_t PAGE_MANAGEMENT = 1;
  std::uint8_t page = 0;
  // The page chosen on the screen and the position on the management page.
  std::int16_t page_choice = 0, management_position = 0;
};

extern ReportPanel report_panel;
