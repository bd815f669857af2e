#pragma once
// The developer commands' ways of asking: a line of text read as a number,
// a choice from a list of names, a plain file name inside one folder, and a
// one-line report. Every answer is checked before use.
#include <cstdint>
#include <string>
#include <vector>

namespace zoo_edit_prompts {

// Text prompts pass a buffer of this many characters (the height prompt 300).
constexpr std::int32_t TEXT_SIZE = 261, HEIGHT_TEXT_SIZE = 300;

// The answer as a whole number; false when cancelled or not a number.
bool ask_int(const char* prompt, std::int32_t offered, std::int32_t& out);
// The answer as a finite number; false when cancelled, not a number or not finite.
bool ask_float(const char* prompt, const char* offered, float& out, std::int32_t size = TEXT_SIZE);
// The 0-based index of the chosen name; false for none (or an empty list).
bool ask_choice(const char* title, const std::vector<std::string>& names, std::int32_t& index);
// A file name inside `folder` (which ends with a backslash), with the default
// extension added when the answer has none; false when cancelled or when the
// answer is not a plain name (no folder parts, no "..", no drive).
bool ask_file(const char* prompt, const char* folder, const char* extension, std::string& path);
void report(const char* text);

}  // namespace zoo_edit_prompts
