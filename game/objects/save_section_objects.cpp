// SAVE-STAND-IN: replaced by its owner's records before this lands.
#include "engine/core/file.h"
#include "game/flow/save_sections.h"

bool write_decorations_section(File&) { return true; }
bool read_decorations_section(File&) { return true; }
bool write_items_section(File&) { return true; }
bool read_items_section(File&) { return true; }
bool write_bubbles_section(File&) { return true; }
bool read_bubbles_section(File&) { return true; }
