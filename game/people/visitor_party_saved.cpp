// SAVE-STAND-IN: replaced by its owner before this lands.
#include "game/flow/save_sections.h"

void share_party_records() {}
