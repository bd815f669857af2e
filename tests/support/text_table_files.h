#pragma once
// The 26 interface text tables the application loads at start, empty, below
// a test's game root: tests of the application shell start it without the
// data tree.
#include "tests/support/temp_root.h"

void write_empty_text_tables(const TempRoot& root);

// The ten font pictures (the data kit's) and an empty HELP.RES, which the
// application's resource loading needs besides the text tables.
void write_interface_resources(const TempRoot& root);
