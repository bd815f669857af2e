#pragma once
// The game's answers to what the game-data tables ask of the subsystems built
// above them; each answer joins here as its subsystem lands.
#include "game/data/table_hooks.h"

class GameTableHooks : public TableHooks {
 public:
  // An item kind by its code (the goods name selling kinds so) or by its name
  // (the subspecies scripts name foods, toys and shelters so).
  std::int16_t find_item_kind(const char* name) override;
  std::int16_t item_kind_of_definition(int definition) override;
  // The grass script of that name in the grass table.
  std::int16_t find_grass_script(const char* name) override;
};

extern GameTableHooks game_table_hooks;
