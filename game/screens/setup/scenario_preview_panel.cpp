#include "game/screens/setup/scenario_preview_panel.h"

#include "game/screens/setup/sub_panel_release.h"

int ScenarioPreviewPanel::deinit_derived() {
  release_in_reverse(bars);
  release_in_reverse(buttons);
  return 1;
}
