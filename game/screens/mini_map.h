#pragma once
// The mini map of the control panel. So far the panel and the flag that
// asks it to redraw its picture of the terrain; the map comes with the screen.
#include "game/screens/screen_panel.h"

class MiniMap : public ScreenPanel {
 public:
  // Called after items and units are added, moved or removed and after the
  // terrain drawing is invalidated.
  void mark_terrain_changed();

  bool terrain_changed = false;
};

extern MiniMap mini_map;
