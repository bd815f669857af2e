#pragma once
// The scenario path screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class ScenarioPathPanel : public ScreenPanel {
 public:
};

extern ScenarioPathPanel scenario_path_panel;
