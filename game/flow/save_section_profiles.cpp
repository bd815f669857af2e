// SAVE-STAND-IN: replaced by its owner's records before this lands.
#include "engine/core/file.h"
#include "game/flow/save_sections.h"

bool write_animal_profile_section(File&) { return true; }
bool read_animal_profile_section(File&) { return true; }
bool write_player_profile_section(File&) { return true; }
bool read_player_profile_section(File&) { return true; }
