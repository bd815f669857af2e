#pragma once
// The tutorial's instructions. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class TutorialPanel : public ScreenPanel {
 public:
};

extern TutorialPanel tutorial_panel;
