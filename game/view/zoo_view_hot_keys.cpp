// The game screen's keys: quick save and quick load, undo, the panel
// toggles, photos, the report pages and the land grid.
#include <initializer_list>

#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/ui/text_tables.h"
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/flow/game_saving.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/screens.h"
#include "game/screens/setup/leave_game.h"
#include "game/screens/setup/loading_screen.h"
#include "game/view/zoo_view.h"
#include "game/view/zoo_view_keys.h"
#include "game/zoo/zoo.h"

namespace {

// Ctrl held, neither Shift nor Alt; the letter's case does not matter.
constexpr std::uint16_t CTRL_CHORD = MATCH_CTRL | MATCH_LOWER_CASE;

constexpr std::int32_t ESCAPE_KEY = 27, SPACE_KEY = 32;

bool ctrl_chord(char letter) {
  return input.current.kind == EVENT_KEY_PRESS &&
         scan_code_char(input.current.key, input.current.modifiers, letter, CTRL_CHORD) != 0;
}

bool tutorial_runs() { return tutorial_state.running_tutorial() != 0; }

// No quick save or load over the menus, the set-up screens or a decided month or game.
bool quick_keys_allowed() {
  if (tutorial_runs() || main_menu.is_open() || demo_screen.is_open()) return false;
  for (const Panel* p :
       std::initializer_list<const Panel*>{&free_game_panel, &character_creation_panel, &scenario_panel,
                                           &scenario_path_panel, &win_lose_screen, &end_of_month_report})
    if (p->is_open()) return false;
  return true;
}

// Shows a hidden panel and hides a shown one, with the screen's own show and
// hide where it has them.
template <class P>
void toggle(P& panel) {
  if (panel.is_open())
    panel.hide();
  else
    panel.show();
}

// The save and load screen in `mode`: a second press of its key closes it.
void toggle_save_load(std::int32_t mode) {
  if (save_load_panel.is_open() && save_load_panel.mode == mode)
    save_load_panel.hide();
  else
    save_load_panel.open(mode, LEAVE_NONE);
}

bool scenario_1() { return game.scenario_number == 1; }

void quick_save_key(ZooView& v) {
  if (!option_menu.save_button.enabled || !quick_keys_allowed()) return;
  v.book_terrain_edit(v.current_zoo(), false);
  v.stroke_flag = 1;
  // A failed save is a warning and keeps the previous quick save and its
  // thumbnail: the write replaces them only once it is complete.
  GameFile* entry = save_game_as(QUICK_SAVE_PATH, t_basic.text_54(), GameHeader::QUICK_SAVE);
  if (!entry) return;
  save_load_panel.clear_selection();
  save_load_panel.fill_list(entry->id);
}

void quick_load_key() {
  if (!option_menu.load_button.enabled || !quick_keys_allowed()) return;
  const GameFile* save = game_file_array.find(QUICK_SAVE_PATH);
  if (!save) return;
  // The screen shows before the work starts; the frame loop goes on after it.
  loading_screen.set_phase(save->header.game_kind == 0 ? 2 : 4);
  loading_screen.step("");
  loading_screen.step("");
  quick_load();
  loading_screen.begin();
}

void undo_key(ZooView& v) {
  if (tutorial_runs() || !v.can_undo_last_action()) return;
  v.undo_last_action();
}

void command_key(ZooView& v, std::int32_t key) {
  switch (key) {
    case ESCAPE_KEY:
      if (v.close_panels(true, false) == 0) option_menu.show();
      return;
    case SPACE_KEY:
      return toggle(message_panel);
    case 'A':
    case 'a':
      if (!scenario_1()) toggle(adopt_animal_panel);
      return;
    case 'B':
    case 'b':
      return toggle(photo_album);
    case 'C':
    case 'c':
      if (game.scenario_number != 0) toggle(career_panel);
      return;
    case 'E':
    case 'e':
      if (!scenario_1()) toggle(animal_enrichment_panel);
      return;
    case 'H':
    case 'h':
      if (!scenario_1()) toggle(hire_staff_panel);
      return;
    case 'L':
    case 'l':
      return toggle_save_load(SaveLoadPanel::LOAD);
    case 'M':
    case 'm':
      return toggle(mini_map);
    case 'O':
    case 'o':
      return toggle(game_option_menu);
    case 'P':
    case 'p':
      current_photo_collection.add_photo();
      return;
    case 'S':
    case 's':
      return toggle_save_load(SaveLoadPanel::SAVE);
    case 'T':
    case 't':
      if (!scenario_1()) toggle(terrain_editor);
      return;
    case 'V':
    case 'v':
      if (!scenario_1()) toggle(add_item_visitor_panel);
      return;
    default:
      break;
  }
  if (key == function_key(1)) toggle(staff_panel);
  if (key == function_key(2)) toggle(animal_panel);
  if (key == function_key(3)) toggle(visitor_panel);
  if (key == function_key(4)) toggle(report_panel);
}

// The land grid, with the terrain editor's grid buttons following it.
void toggle_land_grid(ZooView& v) {
  v.view_options ^= ZooView::LAND_GRID;
  if (!terrain_editor.is_open()) return;
  const bool on = (v.view_options & ZooView::LAND_GRID) != 0;
  Button& off_button = terrain_editor.grid_off_button;
  Button& on_button = terrain_editor.grid_on_button;
  if (on) {
    off_button.disable(), off_button.hide();
    on_button.enable(), on_button.show();
  } else {
    on_button.disable(), on_button.hide();
    off_button.enable(), off_button.show();
  }
  for (Button& b : terrain_editor.grid_view_buttons) on ? b.enable() : b.disable();
}

}  // namespace

void ZooView::process_hot_keys() {
  if (ctrl_chord('s')) return quick_save_key(*this);
  if (ctrl_chord('l')) return quick_load_key();
  if (ctrl_chord('z')) return undo_key(*this);
  if (input.current.kind != EVENT_KEY_PRESS) return;
  const std::int32_t key = input.current.character;
  if (key == 'g') return toggle_land_grid(*this);  // also during a tutorial
  if (key == 0 || tutorial_runs()) return;
  if (report_page_of_key(key) != 0) return report_key(key);
  command_key(*this, key);
}
