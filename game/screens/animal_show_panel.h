#pragma once
// The animal show screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>
#include <vector>

#include "game/screens/screen_panel.h"

class AnimalShowPanel : public ScreenPanel {
 public:
  static constexpr std::size_t MAX_PERFORMERS = 10;

  // The performer list again from the animals inside the theatre shown.
  void refresh_performers();

  std::int32_t theatre_id = 0;  // the animal theatre item shown; 0 none
  std::vector<std::int16_t> performers;  // unit ids, at most MAX_PERFORMERS
};

extern AnimalShowPanel animal_show_panel;
