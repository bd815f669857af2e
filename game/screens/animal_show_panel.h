#pragma once
// The animal show screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class AnimalShowPanel : public ScreenPanel {
 public:
};

extern AnimalShowPanel animal_show_panel;
