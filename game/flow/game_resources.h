#pragma once
// The game's ordered loading of its settings and data tables, each step shown
// on the loading screen as the object's name followed by ".init()", and their
// release in reverse order.
#include <span>

// The loading screen registers itself here; until then the steps show nothing.
class LoadingSteps {
 public:
  virtual ~LoadingSteps() = default;
  virtual void step(const char* /*text*/) {}
};
LoadingSteps& loading_steps();
// nullptr puts the silent default back.
void set_loading_steps(LoadingSteps* steps);

struct ResourceStep {
  const char* text;  // what the loading screen shows
  void (*init)();
  void (*release)();
};

// Every step in loading order.
std::span<const ResourceStep> resource_steps();

// Selects the game-data set "STD" (fatal when absent), runs every step and
// closes the set again.
void load_game_resources();
// Releases what load_game_resources loaded, last first; safe to repeat.
void release_game_resources();
