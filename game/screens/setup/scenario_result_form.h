#pragma once
// One of the scenario screen's result forms (goals, awards, career level,
// career completed): its buttons, its row of four list buttons, the list's
// scroll bar and the player's portrait, built and released with the scenario
// screen; what it shows comes with the form.
#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/animal/player_portrait_panel.h"
#include "game/screens/screen_panel.h"

class ScenarioResultForm : public ScreenPanel {
 public:
  static constexpr int BUTTON_COUNT = 4, ROW_COUNT = 4;
  // The portrait's place in the form.
  static constexpr std::int16_t PORTRAIT_X = 30, PORTRAIT_Y = 106, PORTRAIT_SIZE = 260;

  int init_derived() override;
  int deinit_derived() override;

  Button buttons[BUTTON_COUNT];
  Button row_buttons[ROW_COUNT];
  VScrollBar list_bar;
  PlayerPortraitPanel portrait;
};
