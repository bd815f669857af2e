#pragma once
// The item detail screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>
#include <string>

#include "game/screens/screen_panel.h"

class ItemDetailPanel : public ScreenPanel {
 public:
  // The 3-D preview drawn after the panels; nothing to show yet.
  void render_preview() {}
  std::int32_t item_id = 0;  // the item shown
};

extern ItemDetailPanel item_detail_panel;
