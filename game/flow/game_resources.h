#pragma once
// The game's ordered loading of its settings and data tables, each step shown
// on the loading screen as the object's name followed by ".init()", and their
// release in their own order.
#include <span>

// Where the loading steps go: the loading screen, or a test's recorder.
class LoadingSteps {
 public:
  virtual ~LoadingSteps() = default;
  // One step of the loading screen (game/screens/setup/loading_screen).
  virtual void step(const char* text);
};
LoadingSteps& loading_steps();
// nullptr puts the loading screen back.
void set_loading_steps(LoadingSteps* steps);

struct ResourceStep {
  const char* text;  // what the loading screen shows
  void (*init)();
  void (*release)();
};

// Every step in loading order; an object still to be built has no init and
// no release, and shows its text only.
std::span<const ResourceStep> resource_steps();
// The texts of the steps in their release order.
std::span<const char* const> resource_release_order();
// The settings loaders, run once after the settings archive (Game::load_settings).
void load_constants();

// Selects the game-data set "STD" (fatal when absent), runs every step and
// closes the set again.
void load_game_resources();
// Releases what load_game_resources loaded, last first; safe to repeat.
void release_game_resources();
