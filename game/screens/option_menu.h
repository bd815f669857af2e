#pragma once
// The in-game option menu. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class OptionMenu : public ScreenPanel {
 public:
  // Quick save and quick load follow these buttons' enabled state.
  Button save_button, load_button;
};

extern OptionMenu option_menu;
