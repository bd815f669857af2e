#pragma once
// The bottom menu bar with the speed and undo buttons. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class BotMenuBar : public ScreenPanel {
 public:
  // Standard, but open from the start.
  int init() { return Panel::init(-1, -1, 0, 0, 0, 1, 1, 0, 1, 0); }
};

extern BotMenuBar bot_menu_bar;
