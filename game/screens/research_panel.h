#pragma once
// The research screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class ResearchPanel : public ScreenPanel {
 public:
};

extern ResearchPanel research_panel;
