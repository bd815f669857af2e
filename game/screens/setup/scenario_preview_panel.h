#pragma once
// The scenario path screen's preview of the scenario the walker reached: its
// four buttons and three scroll bars, built and released with the path
// screen; what it shows comes with the preview.
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class ScenarioPreviewPanel : public ScreenPanel {
 public:
  static constexpr int BUTTON_COUNT = 4, BAR_COUNT = 3;

  int deinit_derived() override;
  // The map opens it on the scenario the figure reached (0 opens nothing).
  void show(std::int16_t scenario) {
    if (scenario != 0) Panel::show();
  }
  void hide() { Panel::hide(); }

  Button buttons[BUTTON_COUNT];
  VScrollBar bars[BAR_COUNT];
};
