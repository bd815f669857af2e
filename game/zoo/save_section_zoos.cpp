// SAVE-STAND-IN: replaced by its owner's records before this lands.
#include "engine/core/file.h"
#include "game/flow/save_sections.h"

bool write_zoos_section(File&) { return true; }
bool read_zoos_section(File&) { return true; }
