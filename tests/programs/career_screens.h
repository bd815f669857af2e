#pragma once
// What the career drivers read of the career's screens, to find where the
// player points and to check what the player sees: the automatic save the
// game wrote as a scenario began and its row on the load screen, the campaign
// map's node states after a win, and the button of a result form or a
// carry-over question that leads on toward the map.
#include <cstdint>

#include "engine/ui/button.h"
#include "game/flow/game_file.h"
#include "game/flow/game_file_array.h"
#include "game/flow/game_header.h"
#include "game/flow/game_saving.h"
#include "game/screens/screens.h"

namespace career_screens {

// The automatic save of scenario `scenario`, written as it began; null when there is none.
inline const GameFile* autosave_of(std::int16_t scenario) {
  const GameFile* save = game_file_array.find(AUTO_SAVE_PATH);
  return save && save->header.kind_of_save == GameHeader::AUTO_SAVE &&
                 save->header.scenario_number == scenario
             ? save
             : nullptr;
}

// The load screen's shown row of the save `is` takes; null when none shows.
template <class Is>
const Button* shown_save_row(Is is) {
  for (std::int32_t n = 1; n <= save_load_panel.row_count() && n <= save_load_panel.last_visible_row(); ++n) {
    const Button* row = save_load_panel.row(n);
    const GameFile* save = row && row->is_visible() ? game_file_array.entry(row->id) : nullptr;
    if (save && is(*save)) return row;
  }
  return nullptr;
}

inline const Button* autosave_row(std::int16_t scenario) {
  return shown_save_row([scenario](const GameFile& save) { return &save == autosave_of(scenario); });
}

inline bool node_passed(std::int16_t scenario) {
  const std::int32_t state = scenario_path_panel.node_state(scenario);
  return state == ScenarioPathPanel::NODE_PASSED_MAIN || state == ScenarioPathPanel::NODE_PASSED_ALL;
}

// The map shows scenarios 1 to `passed` passed and the next one open.
inline bool map_opens_next(std::int16_t passed) {
  for (std::int16_t n = 1; n <= passed; ++n)
    if (!node_passed(n)) return false;
  return scenario_path_panel.node_state(static_cast<std::int16_t>(passed + 1)) == ScenarioPathPanel::NODE_NEW;
}

// The next button of the result form on show, or a carry-over question's
// No (its Yes where it only gives notice); null while neither has settled.
inline const Button* leading_on() {
  const int page = scenario_panel.page;
  const auto settled = [](const Panel& p) { return p.is_open() && p.slide_state == 0; };
  const Button* b = nullptr;
  if (ScenarioResultForm* form = scenario_panel.form_of(page); form && settled(*form))
    b = &form->next_button;
  else if (CarryOverPanel* q = scenario_panel.question_of(page); q && settled(*q))
    b = q->no_button.is_visible() ? &q->no_button : &q->yes_button;
  return b && b->is_visible() ? b : nullptr;
}

}  // namespace career_screens
