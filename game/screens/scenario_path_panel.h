#pragma once
// The scenario path screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/animal/player_portrait_panel.h"
#include "game/screens/screen_panel.h"

class ScenarioPathPanel : public ScreenPanel {
 public:
  void process_derived() override { portrait.process(); }

  PlayerPortraitPanel portrait;
};

extern ScenarioPathPanel scenario_path_panel;
