/*
 * Turns a leave action number into calls on the game, app or scenario panel; restart, main menu
 * and quit first enter a loading phase, so a picture is up before the work starts.
 */
#include "game/screens/setup/leave_game.h"

#include "engine/app/app.h"
#include "engine/ui/panel.h"
#include "game/flow/game.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/setup/loading_screen.h"

void begin_loading_phase(int phase) {
  loading_screen.set_phase(phase);
  // Both steps count: a restart, expecting 104, starts its work at 2.
  loading_screen.step("");
  loading_screen.step("");
}

void hide_at_once(Panel& panel) {
  panel.hide();
  // A state of 0 has no slide to cut short, so closed_time is stamped only when one is cancelled
  // here.
  if (panel.slide_state == 0) return;
  panel.slide_state = 0;
  panel.closed_time = app.real_time_ms;
}

void run_leave_action(std::uint8_t action) {
  switch (action) {
    case LEAVE_RESTART: {
      begin_loading_phase(LOADING_SCENARIO);
      GameStartRequest request;
      request.kind = GAME_KIND_SCENARIO;
      request.scenario_number = game.scenario_number;
      request.reload_profile = 1;
      game.start_game(request);
      break;
    }
    case LEAVE_MAIN_MENU:
      begin_loading_phase(LOADING_MAIN_MENU);
      game.open_main_menu(true);
      report_panel.current_tab = ReportPanel::TAB_MANAGEMENT;  // the report opens on its first tab in the next game
      break;
    case LEAVE_QUIT:
      begin_loading_phase(LOADING_QUIT);
      // Only sets a flag; control still returns to the caller.
      app.quit_requested = 1;
      break;
    case LEAVE_CAREER:
      scenario_panel.show(ScenarioPanel::PATH);
      break;
    default:
      break;
  }
}
