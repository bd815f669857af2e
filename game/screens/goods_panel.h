#pragma once
// The goods list of a shop. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class GoodsPanel : public ScreenPanel {
 public:
  // The question the panel waits on before anything else takes input: 1
  // when it used the input. None is pending yet.
  int process_choice_input(bool /*handled*/) { return 0; }
  bool choice_pending = false;
};

extern GoodsPanel goods_panel;
