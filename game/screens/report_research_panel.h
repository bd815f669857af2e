#pragma once
// The report screen's research page. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>

#include "game/screens/screen_panel.h"

class ReportResearchPanel : public ScreenPanel {
 public:
  // The question the panel waits on before anything else takes input: 1
  // when it used the input. None is pending yet.
  int process_choice_input(bool /*handled*/) { return 0; }
  bool choice_pending = false;
  std::uint8_t refresh_pending = 0;  // the tab rebuilds what it shows when next drawn
};

extern ReportResearchPanel report_research_panel;
