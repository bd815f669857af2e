#pragma once
// The demo teaser. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class DemoScreen : public ScreenPanel {
 public:
};

extern DemoScreen demo_screen;
