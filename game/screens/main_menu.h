#pragma once
// The main menu over the background zoo. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class MainMenu : public ScreenPanel {
 public:
};

extern MainMenu main_menu;
