#pragma once
// One of the scenario screen's carry-over questions (stay in the zoo, take
// the animals, keep the photos, the unlock notices): its three buttons, built
// and released with the scenario screen; what it asks comes with the question.
#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class CarryOverPanel : public ScreenPanel {
 public:
  static constexpr int BUTTON_COUNT = 3;

  int deinit_derived() override;

  Button buttons[BUTTON_COUNT];  // all yes, yes, no
};
