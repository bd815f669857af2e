#pragma once
// What the application shell asks of the screens: which are open and the
// per-tick step of every global panel.
#include <span>

#include "engine/app/screen_hooks.h"

class Panel;

class PanelRegistry : public ScreenHooks {
 public:
  bool is_open(Screen screen) override;
  void finish_loading_screen() override;
  void process_panels() override;
  // The bottom bar lights its speed lights and sets the speed.
  void set_speed(int level, bool no_resume) override;
  // The developer's won and lost chords: the scenario screen on that page.
  void show_scenario_panel(int page) override;
  // The developer chord that opens every scenario: the map's nodes anew.
  void rebuild_scenario_path() override;
};

// The main menu, the demo screen, the free-game setup, the scenario choice or
// the ending is on show: the zoo behind them is only a background.
bool menu_screen_shown();
// Every global panel, in the per-tick order (the start-up order).
std::span<Panel* const> global_panels();
// ScreenHooks for the shell; the actors ask through the same answer.
void register_screen_hooks();

extern PanelRegistry panel_registry;
