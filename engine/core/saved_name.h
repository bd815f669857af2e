#pragma once
// Names in saved games (units, items, animal life records): a u16 length,
// 0 for no name, then that many characters without a terminator. Read back
// into a zeroed buffer of 33 bytes, so a name keeps at most 32 characters.
#include <cstdint>

class File;

constexpr int SAVED_NAME_CHARS = 32;

bool write_saved_name(File& file, const char* name);
// `out` receives the name, cut to 32 characters and terminated; empty when
// none was stored. False when a block could not be read.
bool read_saved_name(File& file, char (&out)[SAVED_NAME_CHARS + 1]);
