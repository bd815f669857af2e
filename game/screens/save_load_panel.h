#pragma once
// The save and load screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class SaveLoadPanel : public ScreenPanel {
 public:
};

extern SaveLoadPanel save_load_panel;
