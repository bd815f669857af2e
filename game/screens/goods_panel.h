#pragma once
// The goods list of a shop. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>

#include "game/screens/screen_panel.h"

class GoodsPanel : public ScreenPanel {
 public:
  // The question the panel waits on before anything else takes input: 1
  // when it used the input. None is pending yet.
  int process_choice_input(bool /*handled*/) { return 0; }
  bool choice_pending = false;

  // Opens on the shop (an item_array id).
  void open(std::int32_t item) {
    item_id = item;
    show();
  }
  std::int32_t item_id = 0;
};

extern GoodsPanel goods_panel;
