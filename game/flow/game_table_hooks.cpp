/*
 * Answers the data tables' look-ups by forwarding each one to the item table or the grass table.
 */
#include "game/flow/game_table_hooks.h"

#include "game/objects/Itemres.h"
#include "game/zoo/dynamic_grass_res.h"

GameTableHooks game_table_hooks;

std::int16_t GameTableHooks::find_item_kind(const char* name) {
  const int kind = item_res.find_kind(name);
  // The name is tried only when find_kind gives 0, so a code match wins.
  return static_cast<std::int16_t>(kind ? kind : item_res.find_kind_by_name(name));
}

std::int16_t GameTableHooks::item_kind_of_definition(int definition) { return item_res[definition].kind; }

std::int16_t GameTableHooks::find_grass_script(const char* name) { return dynamic_grass_res.find_script(name); }
