#pragma once
// The animal information screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>

#include "game/screens/screen_panel.h"

class AnimalPanel : public ScreenPanel {
 public:
  // The 3-D preview drawn after the panels; nothing to show yet.
  void render_preview() {}

  std::int16_t animal_id = 0;     // the animal shown
  std::uint8_t animal_shown = 0;  // cleared when that animal goes back into a show
};

extern AnimalPanel animal_panel;
