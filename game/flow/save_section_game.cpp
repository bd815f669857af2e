// SAVE-STAND-IN: replaced by its owner's records before this lands.
#include "engine/core/file.h"
#include "game/flow/save_sections.h"

bool write_game_section(File&) { return true; }
bool read_game_section(File&) { return true; }
bool write_calendar_section(File&) { return true; }
bool read_calendar_section(File&) { return true; }
bool write_app_section(File&) { return true; }
bool read_app_section(File&) { return true; }
bool write_zoo_view_section(File&) { return true; }
bool read_zoo_view_section(File&) { return true; }
void begin_owner_links() {}
bool resolve_owner_links() { return true; }
void end_owner_links() {}
