#pragma once
// The zoo opening screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class ZooOpenPanel : public ScreenPanel {
 public:
};

extern ZooOpenPanel zoo_open_panel;
