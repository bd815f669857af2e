#include "game/screens/setup/scenario_result_form.h"

#include "game/screens/setup/sub_panel_release.h"

int ScenarioResultForm::init_derived() {
  return portrait.init_at(static_cast<std::int16_t>(x1 + PORTRAIT_X), static_cast<std::int16_t>(y1 + PORTRAIT_Y),
                          PORTRAIT_SIZE, PORTRAIT_SIZE);
}

int ScenarioResultForm::deinit_derived() {
  portrait.deinit();
  list_bar.release();
  release_in_reverse(row_buttons);
  release_in_reverse(buttons);
  return 1;
}
