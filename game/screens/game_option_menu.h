#pragma once
// The game options screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class GameOptionMenu : public ScreenPanel {
 public:
};

extern GameOptionMenu game_option_menu;
