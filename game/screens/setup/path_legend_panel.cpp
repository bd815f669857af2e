#include "game/screens/setup/path_legend_panel.h"

#include "game/screens/setup/sub_panel_release.h"

int PathLegendPanel::deinit_derived() {
  release_in_reverse(buttons);
  return 1;
}
