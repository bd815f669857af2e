#pragma once
// Expands a sound table's file-name pattern with its two arguments, the
// variant number (%1) and the sex flag (%2), through the interface texts'
// formatter. Patterns are stored in upper case and write "%2" without a
// letter, so the pattern is first put in the formatter's form: code letters
// lower-cased, a missing letter read as d, and a lone "%" dropped.
#include <cstdint>
#include <string>

std::string format_sound_name(const char* pattern, std::int32_t variant, std::int32_t sex);
