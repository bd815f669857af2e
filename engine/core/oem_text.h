#pragma once
// The data tables are written in the DOS code page 850; the game shows text
// in the Windows code page.
#include <cstddef>

// Converts in place the characters of 128 and above among at most n bytes
// of text (up to its terminator) from code page 850 to code page 1252; a
// character that page lacks stays as it is. The third argument is kept for
// the callers that pass one and is not used.
void oem_to_ansi(char* text, std::size_t n, int unused = 0);
