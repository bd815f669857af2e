#pragma once
// The tips window and its button. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class TipsPanel : public ScreenPanel {
 public:
  // The tips button drawn before the panels; nothing yet.
  void draw_button() {}
  // A click on the tips button toggles the panel: 1 when it used the input. Nothing yet.
  int process_button_input(bool /*handled*/) { return 0; }
};

extern TipsPanel tips_panel;
