#pragma once
// The scenario's win and lose screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class WinLoseScreen : public ScreenPanel {
 public:
  // The win and lose area of the current screen layout.
  int init();
};

extern WinLoseScreen win_lose_screen;
