// The application's own keys: end of the fast run, screen capture, game
// speed and the developer chords.
#include <algorithm>

#include "engine/app/app.h"
#include "engine/app/app_input.h"
#include "engine/app/engine_hooks.h"
#include "engine/app/game_hooks.h"
#include "engine/app/screen_hooks.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/ui/input_box.h"
#include "engine/ui/keyboard_focus.h"

std::uint8_t free_game_all_unlocked = 0;

namespace {

constexpr double CHEAT_MONEY = 100000.0;
constexpr int VISITOR_BONUS_STEP = 10;
constexpr int COMPANY_GROUP = 1;

bool chord(char letter) { return app_input().chord(letter, CHORD_ALT_SHIFT_LETTER); }

// Alt+Shift+W and L: only while a scenario game runs, undecided, outside the tutorial.
bool scenario_open_for_result() {
  GameHooks& game = game_hooks();
  return game.scenario_number() != 0 && game.result() == 0 && !game.tutorial_running();
}

}  // namespace

void App::handle_keys() {
  AppInput& input = app_input();
  input.next_event();
  if (in_fast_run() && (input.pressed(1) || input.current_character() != 0)) {
    // The event only ends the fast run; nothing else sees it this frame.
    end_fast_run();
    return;
  }
  // Typing into a text field or a text box suspends the application's chords.
  if (!text_entry_focused()) {
    if (input.chord('c', CHORD_ALT_LETTER)) {
      engine_hooks().save_screenshot();
      return;
    }
    ScreenHooks& screens = screen_hooks();
    if (!screens.is_open(Screen::main_menu) && !screens.is_open(Screen::demo) && !input_box.is_open())
      speed_keys(input.current_character());
    developer_chords();
  }
  if (mode == 1) zoo_view_hooks().detect();
}

void App::speed_keys(std::uint32_t character) {
  if (game_hooks().tutorial_running() || screen_hooks().is_open(Screen::scenario_panel)) return;
  ScreenHooks& screens = screen_hooks();
  if (character == '+') {
    screens.set_speed(static_cast<int>(std::min(game_speed + 1.0f, 4.0f)), false);
  } else if (character == '-') {
    screens.set_speed(static_cast<int>(std::max(game_speed - 1.0f, 0.0f)), true);
  } else if (character == '0') {
    screens.set_speed(0, false);
  } else if (character >= '1' && character <= '4') {
    screens.set_speed(static_cast<int>(character - '0'), false);
  }
}

void App::developer_chords() {
  GameHooks& game = game_hooks();
  if (chord('e')) game.unlock_all_scenario_exhibits();
  if (chord('t')) free_game_all_unlocked = 1;
  // Without a company (no game started or loaded) there is nothing to pay.
  if (chord('c') && game.has_group(COMPANY_GROUP)) game.add_to_balance(COMPANY_GROUP, 0, CHEAT_MONEY);
  if (chord('s')) game.max_staff_skills();
  if (chord('v')) game.raise_visitor_bonus(VISITOR_BONUS_STEP);
  if (chord('r')) game.complete_research();
  if (chord('w') && scenario_open_for_result()) {
    game.set_result(1);
    game.record_scenario_result(game.scenario_number());
    screen_hooks().show_scenario_panel(2);
  }
  if (chord('l') && scenario_open_for_result()) {
    game.set_result(-1);
    game.add_scenario(game.scenario_number());
    screen_hooks().show_scenario_panel(2);
  }
  if (chord('a')) screen_hooks().rebuild_scenario_path();
}
