#pragma once
// The scenario path screen's campaign introduction: its three buttons, built
// and released with the path screen; its pages come with the introduction.
#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class CareerIntroPanel : public ScreenPanel {
 public:
  static constexpr int BUTTON_COUNT = 3;

  int deinit_derived() override;

  Button buttons[BUTTON_COUNT];
};
