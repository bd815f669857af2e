#pragma once
// The in-game option menu. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class OptionMenu : public ScreenPanel {
 public:
};

extern OptionMenu option_menu;
