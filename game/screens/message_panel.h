#pragma once
// The message list. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class MessagePanel : public ScreenPanel {
 public:
  // Set when the zoo on show changes: the list is built again.
  bool refresh_list = false;
};

extern MessagePanel message_panel;
