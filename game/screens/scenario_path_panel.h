#pragma once
// The scenario path screen. So far the panel the zoo view opens, closes,
// draws and routes input to, with the members it is made of: the player's
// portrait, the scenario preview, the campaign introduction and the map
// legend, built in that order and released in reverse; what it shows comes
// with the screen.
#include <cstdint>

#include "game/screens/animal/player_portrait_panel.h"
#include "game/screens/screen_panel.h"
#include "game/screens/setup/career_intro_panel.h"
#include "game/screens/setup/path_legend_panel.h"
#include "game/screens/setup/scenario_preview_panel.h"

class ScenarioPathPanel : public ScreenPanel {
 public:
  ~ScenarioPathPanel() override { deinit(); }

  int init_derived() override;
  int deinit_derived() override;
  void process_derived() override { portrait.process(); }

  PlayerPortraitPanel portrait;
  ScenarioPreviewPanel preview;
  CareerIntroPanel introduction;
  PathLegendPanel legend;
};

extern ScenarioPathPanel scenario_path_panel;
