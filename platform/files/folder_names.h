#pragma once
// The names of a folder matched without case, kept between look-ups: the
// game asks for many files that are not there (a texture's other spellings,
// a model's companions), and listing the folder afresh for each miss was a
// large part of loading the game. A folder's names are listed again whenever
// its identity or its modification time has changed.
#include <string>

namespace platform {

// The entry of `dir` whose name equals `want` without case (ASCII), the
// first the folder lists; false when there is none or `dir` cannot be read.
// Callers ask for the exact name first: an exact match does not win here.
bool find_name_without_case(const std::string& dir, const std::string& want, std::string& found);

}  // namespace platform
