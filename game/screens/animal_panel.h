#pragma once
// The animal information screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class AnimalPanel : public ScreenPanel {
 public:
  // The 3-D preview drawn after the panels; nothing to show yet.
  void render_preview() {}
};

extern AnimalPanel animal_panel;
