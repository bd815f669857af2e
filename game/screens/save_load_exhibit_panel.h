#pragma once
// The exhibit designs' save and load list. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class SaveLoadExhibitPanel : public ScreenPanel {
 public:
  static constexpr int SAVE_KIND = 0, LOAD_KIND = 1;
  void open(int open_kind) {
    kind = open_kind;
    show();
  }
  int kind = SAVE_KIND;
  ListRect list_rect;  // where the mouse is on the list
};

extern SaveLoadExhibitPanel save_load_exhibit_panel;
