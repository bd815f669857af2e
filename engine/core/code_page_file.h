#pragma once
// RESOURCE\CODEPAGE.RES: locale name, code page, text mode and the mode-3
// lead-byte ranges, one a line. Applied once at start-up when present.
inline constexpr const char* CODE_PAGE_FILE = "RESOURCE\\CODEPAGE.RES";

// Reads the file and calls set_text_encoding; false (nothing changed) when
// the file does not exist.
bool apply_code_page_file(const char* path = CODE_PAGE_FILE);
