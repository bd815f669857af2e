#pragma once
// The career screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>

#include "game/screens/animal/player_portrait_panel.h"
#include "game/screens/screen_panel.h"

class CareerPanel : public ScreenPanel {
 public:
  // The 3-D preview drawn after the panels: the player's portrait.
  void render_preview() { portrait.render_preview(); }
  void process_derived() override { portrait.process(); }

  // An animal left the profile list: the list starts again from its top.
  void reset_animal_list() {
    profile_index = profile_top = 0;
    animal_list_refresh = 1;
  }

  std::int16_t profile_index = 0;  // the profile animal chosen in the list
  std::int16_t profile_top = 0;
  std::uint8_t animal_list_refresh = 0;
  PlayerPortraitPanel portrait;
};

extern CareerPanel career_panel;
