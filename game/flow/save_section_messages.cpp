// SAVE-STAND-IN: replaced by its owner's records before this lands.
#include "engine/core/file.h"
#include "game/flow/save_sections.h"

bool write_opinions_section(File&) { return true; }
bool read_opinions_section(File&) { return true; }
bool write_messages_section(File&) { return true; }
bool read_messages_section(File&) { return true; }
bool write_message_triggers_section(File&) { return true; }
bool read_message_triggers_section(File&) { return true; }
bool write_sales_section(File&) { return true; }
bool read_sales_section(File&) { return true; }
