#pragma once
// What the application shell asks of the game's screens and panels. The
// screens register their implementation at start-up; until then no panel is
// open and every call does nothing.
#include <cstdint>

enum class Screen : std::uint8_t {
  main_menu,
  demo,
  free_game,
  scenario_panel,
  save_load_exhibit,
  scenario_path,
  hire_staff,
};

class ScreenHooks {
 public:
  virtual ~ScreenHooks() = default;

  virtual bool is_open(Screen) { return false; }
  virtual void finish_loading_screen() {}
  // Panel::process of every global panel, in the bottom bar's fixed order.
  virtual void process_panels() {}
  // The bottom bar's speed buttons. The default skips the buttons and only
  // changes the game speed (App::apply_speed_level); the bar lights its
  // buttons and then does the same.
  virtual void set_speed(int level, bool no_resume);
  virtual void show_scenario_panel(int /*page*/) {}
  // Alt+Shift+A: every unplayed scenario of the campaign map opens; an open
  // map makes its node buttons again.
  virtual void rebuild_scenario_path() {}
};

ScreenHooks& screen_hooks();
void set_screen_hooks(ScreenHooks* hooks);
