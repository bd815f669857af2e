#pragma once
// The education centre. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class EduCenterPanel : public ScreenPanel {
 public:
};

extern EduCenterPanel edu_center_panel;
