#pragma once
// The education centre. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>

#include "game/screens/screen_panel.h"

class EduCenterPanel : public ScreenPanel {
 public:
  // Opens on the education centre (an item_array id).
  void open(std::int32_t item) {
    item_id = item;
    show();
  }
  std::int32_t item_id = 0;
};

extern EduCenterPanel edu_center_panel;
