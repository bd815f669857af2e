/*
 * Notes which save entry to select, 0 for null, and flags the list as changed.
 */
#include "game/screens/save_load_panel.h"

#include "game/flow/game_file.h"

SaveLoadPanel save_load_panel;

void SaveLoadPanel::refresh_list(const GameFile* entry) {
  selected_entry = entry ? entry->id : 0;
  list_changed = true;
}
