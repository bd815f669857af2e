#pragma once
// Expands a sound table's file-name pattern with its two arguments, the
// variant number (%1) and the sex flag (%2). The pattern is data, so this is
// a formatter of our own that only ever reads those two integers: a code is
// '%', an argument digit and an optional code letter (d, z, s in either case, or ?{a|b});
// codes naming other arguments expand to nothing, "%%" is a per-cent sign.
#include <cstdint>
#include <string>

std::string format_sound_name(const char* pattern, std::int32_t variant, std::int32_t sex);
