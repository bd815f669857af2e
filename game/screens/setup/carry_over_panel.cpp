#include "game/screens/setup/carry_over_panel.h"

#include "game/screens/setup/sub_panel_release.h"

int CarryOverPanel::deinit_derived() {
  release_in_reverse(buttons);
  return 1;
}
