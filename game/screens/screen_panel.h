#pragma once
// The common start of the game's screens: a panel with the standard start-up
// rectangle and flags (sized when shown, takes input, closed, returns home)
// whose own operations do nothing until the screen is built.
#include "engine/ui/panel.h"

// The rectangle of a screen's list on the screen; none (off every mouse
// position) until the screen lays its list out.
struct ListRect {
  std::int16_t x1 = -1, y1 = -1, x2 = -2, y2 = -2;
};

class ScreenPanel : public Panel {
 public:
  ~ScreenPanel() override { deinit(); }

  int init() { return Panel::init(-1, -1, 0, 0, 0, 1, 0, 0, 1, 0); }

  int init_derived() override { return 1; }
  int deinit_derived() override { return 1; }
  int process_input_derived(bool /*handled*/) override { return 0; }
  int draw_derived() override { return 1; }
  void process_derived() override {}
};
