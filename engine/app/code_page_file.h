#pragma once
// RESOURCE\CODEPAGE.RES: four text lines, the locale name, the code page, the
// text mode 0-3 and, for mode 3, the lead-byte ranges.
#include <cstddef>
#include <string_view>

#include "engine/app/resource_hooks.h"

// More than four such lines is never a code-page file; the rest is ignored.
constexpr std::size_t CODE_PAGE_FILE_MAX = 4096;

// Lines longer than their limit (80, 80, 80, 120) are cut; numbers that do not
// parse are 0.
CodePage parse_code_page(std::string_view text);
