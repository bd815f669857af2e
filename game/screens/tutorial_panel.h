#pragma once
// The tutorial's instructions. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class TutorialPanel : public ScreenPanel {
 public:
  // Bits of what the player achieved on the running tutorial's steps.
  std::uint8_t achievements = 0;
};

extern TutorialPanel tutorial_panel;
