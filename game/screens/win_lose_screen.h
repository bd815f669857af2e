#pragma once
// The scenario's win and lose screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class WinLoseScreen : public ScreenPanel {
 public:
  // The win and lose area of the current screen layout.
  int init();
  // The scenario window asked for with its result, mode and flag. So far it
  // keeps what it was asked and opens nothing; the window comes with its screen.
  void show(int result, int mode, int flag);

  int requested_result = 0, requested_mode = 0, requested_flag = 0;
  int requests = 0;  // how often it was asked
};

extern WinLoseScreen win_lose_screen;
