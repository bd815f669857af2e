#pragma once
// The ending screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class EndingScreen : public ScreenPanel {
 public:
};

extern EndingScreen ending_screen;
