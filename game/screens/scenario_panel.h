#pragma once
// The scenario choice. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/screens/animal/player_portrait_panel.h"
#include "game/screens/screen_panel.h"

class ScenarioPanel : public ScreenPanel {
 public:
  // The 3-D preview drawn after the panels: the player's portrait.
  void render_preview() { portrait.render_preview(); }
  void process_derived() override { portrait.process(); }

  // The screen's first button, its confirm: the career profile screen enables it.
  Button& first_button() { return confirm_button; }

  Button confirm_button;
  std::int16_t state_code = 0;  // the screen's step; the portrait stands on a floor in 5 and 14
  PlayerPortraitPanel portrait;
};

extern ScenarioPanel scenario_panel;
