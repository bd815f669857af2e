/*
 * Connects the application shell to the global panels. The shell calls through the ScreenHooks
 * interface, and each call is passed to the panel concerned, so the shell needs no knowledge of
 * the panel classes. A single ordered table of panels drives the per-tick step and is also handed
 * out as a span. The hooks work once register_screen_hooks has been called.
 */
#include "game/screens/panel_registry.h"

#include <iterator>

#include "engine/ui/input_box.h"
#include "engine/ui/popup_box.h"
#include "game/screens/screens.h"
#include "game/screens/setup/loading_screen.h"

PanelRegistry panel_registry;

namespace {

// The per-tick order: the start-up order of the global panels.
Panel* const PANELS[] = {
    &popup_box,
    &input_box,
    &top_menu_bar,
    &bot_menu_bar,
    &terrain_editor,
    &option_menu,
    &animal_panel,
    &main_menu,
    &game_option_menu,
    &save_load_panel,
    &save_load_exhibit_panel,
    &mini_map,
    &report_panel,
    &report_goal_panel,
    &report_list_panel,
    &report_management_panel,
    &report_report_panel,
    &report_research_panel,
    &message_panel,
    &photo_album,
    &visitor_panel,
    &item_detail_panel,
    &touring_facility_panel,
    &animal_show_panel,
    &research_panel,
    &goods_panel,
    &end_of_month_report,
    &free_game_panel,
    &win_lose_screen,
    &staff_panel,
    &hire_staff_panel,
    &add_item_visitor_panel,
    &adopt_animal_panel,
    &career_panel,
    &edu_center_panel,
    &animal_enrichment_panel,
    &scenario_panel,
    &scenario_path_panel,
    &character_creation_panel,
    &rename_panel,
    &tutorial_panel,
    &note_preference_panel,
    &note_consultant_panel,
    &note_goal_panel,
    &tips_panel,
    &video_capture_panel,
    &zoo_open_panel,
    &ending_screen,
    &staff_info_panel,
    &demo_screen,
};

}  // namespace

// Translates the shell's Screen value to the panel that stands for it; a value without a case
// counts as closed.
bool PanelRegistry::is_open(Screen screen) {
  switch (screen) {
    case Screen::main_menu:
      return main_menu.is_open();
    case Screen::demo:
      return demo_screen.is_open();
    case Screen::free_game:
      return free_game_panel.is_open();
    case Screen::scenario_panel:
      return scenario_panel.is_open();
    case Screen::save_load_exhibit:
      return save_load_exhibit_panel.is_open();
    case Screen::scenario_path:
      return scenario_path_panel.is_open();
    case Screen::hire_staff:
      return hire_staff_panel.is_open();
  }
  return false;
}

void PanelRegistry::finish_loading_screen() { loading_screen.begin(); }

void PanelRegistry::process_panels() {
  // A panel that is not initialised is skipped, so the table may name panels that have not been
  // started yet.
  for (Panel* panel : PANELS)
    if (panel->initialised) panel->process();
}

void PanelRegistry::set_speed(int level, bool no_resume) { bot_menu_bar.set_speed(level, no_resume ? 1 : 0); }

void PanelRegistry::show_scenario_panel(int page) { scenario_panel.show(page); }
void PanelRegistry::rebuild_scenario_path() {
  // The flag is set even with the panel closed; the node buttons are remade at once only when it
  // is open.
  scenario_path_panel.all_unlocked = 1;
  if (scenario_path_panel.is_open()) scenario_path_panel.create_node_buttons();
}

// The span points at the static table itself, so it stays valid and costs no copy.
std::span<Panel* const> global_panels() { return PANELS; }

// Decision: the ending counts as a menu screen too, so the game screen's
// tooltips and hot keys rest under it.
bool menu_screen_shown() {
  return main_menu.is_open() || demo_screen.is_open() || free_game_panel.is_open() ||
         scenario_panel.is_open() || ending_screen.is_open();
}

// The shell gets a pointer to a global object, so no ownership passes.
void register_screen_hooks() { set_screen_hooks(&panel_registry); }
