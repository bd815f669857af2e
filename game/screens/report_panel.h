#pragma once
// The report screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class ReportPanel : public ScreenPanel {
 public:
};

extern ReportPanel report_panel;
