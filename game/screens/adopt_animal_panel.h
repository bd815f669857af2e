#pragma once
// The animal adoption screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class AdoptAnimalPanel : public ScreenPanel {
 public:
  // The 3-D preview drawn after the panels; nothing to show yet.
  void render_preview() {}
  // The adoption sub-panel the zoo view shows again when a placement ends,
  // its sex choice (1 male, 2 female) and its step through the offered
  // animals, which writes the view's model and variant.
  std::uint8_t sex_choice = 0;
  void show_confirm() { show(); }
  void step_offer(int step);
};

extern AdoptAnimalPanel adopt_animal_panel;
