#pragma once
// The staff member's information screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class StaffInfoPanel : public ScreenPanel {
 public:
};

extern StaffInfoPanel staff_info_panel;
