#pragma once
// The renaming window. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class RenamePanel : public ScreenPanel {
 public:
};

extern RenamePanel rename_panel;
