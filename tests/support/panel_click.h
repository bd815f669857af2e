#pragma once
// A left click on a panel's button in the interface tests: a press and a
// release in the middle of the button, each offered to the panel.
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "tests/engine/ui/scripted_input.h"

inline void click_on(Panel& panel, Button& b) {
  const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
  b.drawn = 1;  // without a device the pictures do not show
  scripted::press(x, y);
  panel.process_input(false);
  b.drawn = 1;
  scripted::release(x, y);
  panel.process_input(false);
}
