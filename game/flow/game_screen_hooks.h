#pragma once
// What the game object asks of the screens, none of which exist yet. Each
// default does nothing or answers "nothing open".
#include <cstdint>

class GameScreenHooks {
 public:
  virtual ~GameScreenHooks() = default;
  // The scenario panel opens on that page.
  virtual void show_scenario_panel(int /*page*/) {}
};

GameScreenHooks& game_screen_hooks();
// nullptr puts the defaults back.
void set_game_screen_hooks(GameScreenHooks* hooks);
