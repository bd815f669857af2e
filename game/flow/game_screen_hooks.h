#pragma once
// What the game object asks of the screens, none of which exist yet. Each
// default does nothing or answers "nothing open".
#include <cstdint>

class GameScreenHooks {
 public:
  virtual ~GameScreenHooks() = default;
  virtual void show_tutorial(std::int16_t /*scenario*/) {}
  virtual void hide_tutorial() {}
};

GameScreenHooks& game_screen_hooks();
// nullptr puts the defaults back.
void set_game_screen_hooks(GameScreenHooks* hooks);
