#pragma once
// The touring facility screen (train, boats, bus). So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include <cstdint>

#include "game/screens/screen_panel.h"

class TouringFacilityPanel : public ScreenPanel {
 public:
  std::int32_t item_id = 0;  // the station or ride shown
};

extern TouringFacilityPanel touring_facility_panel;
