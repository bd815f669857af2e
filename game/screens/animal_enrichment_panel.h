#pragma once
// The animal enrichment screen. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class AnimalEnrichmentPanel : public ScreenPanel {
 public:
  ListRect list_rect;  // where the mouse is on the list
  // The 3-D preview drawn after the panels; nothing to show yet.
  void render_preview() {}
};

extern AnimalEnrichmentPanel animal_enrichment_panel;
