#pragma once
// The scenario's win and lose screen. So far the panel the zoo view opens, closes,
// draws and routes input to, with the widgets it is made of (released in
// reverse at shut-down); what it shows comes with the screen.
#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class WinLoseScreen : public ScreenPanel {
 public:
  // The win and lose area of the current screen layout.
  int init();
  int deinit_derived() override;
  // The scenario window asked for with its result, mode and flag. So far it
  // keeps what it was asked and opens nothing; the window comes with its screen.
  void show(int result, int mode, int flag);

  static constexpr int BUTTON_COUNT = 8, BAR_COUNT = 2;
  // The close button first, then the two section arrows; the goal list's bar first.
  Button buttons[BUTTON_COUNT];
  VScrollBar bars[BAR_COUNT];
  Button ok_button;

  int requested_result = 0, requested_mode = 0, requested_flag = 0;
  int requests = 0;  // how often it was asked
};

extern WinLoseScreen win_lose_screen;
