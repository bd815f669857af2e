#pragma once
// The report screen's research page. So far the least a tab of the report does:
// its place, its show and its hide; what it shows comes with the tab.
#include <cstdint>

#include "game/screens/screen_panel.h"

class ReportResearchPanel : public ScreenPanel {
 public:
  // Placed over the report's frame; opens and closes with it (report_tab.h).
  int init_derived() override;
  void show();
  void hide();
  // The question the panel waits on before anything else takes input: 1
  // when it used the input. None is pending yet.
  int process_choice_input(bool /*handled*/) { return 0; }
  bool choice_pending = false;
  std::uint8_t refresh_pending = 0;  // the tab rebuilds what it shows when next drawn
};

extern ReportResearchPanel report_research_panel;
