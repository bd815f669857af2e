#pragma once
// The scenario path screen's map legend: its two buttons, built and released
// with the path screen; what it explains comes with the legend.
#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class PathLegendPanel : public ScreenPanel {
 public:
  static constexpr int BUTTON_COUNT = 2;

  int deinit_derived() override;

  Button buttons[BUTTON_COUNT];
};
