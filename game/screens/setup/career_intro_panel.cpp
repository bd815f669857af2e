#include "game/screens/setup/career_intro_panel.h"

#include "game/screens/setup/sub_panel_release.h"

int CareerIntroPanel::deinit_derived() {
  release_in_reverse(buttons);
  return 1;
}
