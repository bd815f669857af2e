/*
 * Puts questions to the developer through zoo_edit_menu and turns the raw answers into values. The
 * three text prompts go through ask, which offers a starting text in a buffer the prompt owns, and
 * then parse and test what comes back. An output argument is written only once every test has
 * passed, so a cancelled or refused answer leaves the caller's value as it was.
 */
#include "game/view/zoo_edit_prompts.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "game/view/zoo_edit_menu.h"

namespace zoo_edit_prompts {

namespace {

// The whole answer must be the number, spaces around it allowed.
bool only_spaces(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return *p == '\0';
}

// The answer may point into the buffer, so the caller keeps the buffer alive while it reads the
// answer. The buffer must not be empty, because its last element is written.
char* ask(std::vector<char>& buffer, const char* prompt, const char* offered) {
  std::snprintf(buffer.data(), buffer.size(), "%s", offered);
  char* answer = zoo_edit_menu.ask_text(buffer.data(), static_cast<std::int32_t>(buffer.size()), prompt);
  if (!answer) return nullptr;
  buffer.back() = '\0';  // an answerer that filled the buffer still leaves it ended
  return answer;
}

}  // namespace

bool ask_int(const char* prompt, std::int32_t offered, std::int32_t& out) {
  std::vector<char> buffer(TEXT_SIZE);
  char text[16];
  std::snprintf(text, sizeof text, "%d", offered);
  const char* answer = ask(buffer, prompt, text);
  if (!answer) return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(answer, &end, 10);
  // An answer without digits leaves end at its start, and "12a" stops at the "a"; both are
  // refused, while "12 " passes. The range test matters where long is wider than 32 bits and errno
  // stays 0.
  if (end == answer || errno != 0 || !only_spaces(end) || value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

bool ask_float(const char* prompt, const char* offered, float& out, std::int32_t size) {
  std::vector<char> buffer(static_cast<std::size_t>(size));
  const char* answer = ask(buffer, prompt, offered);
  if (!answer) return false;
  char* end = nullptr;
  const double value = std::strtod(answer, &end);
  // The limit lies just under the largest float, so the narrowing below cannot overflow.
  if (end == answer || !only_spaces(end) || !std::isfinite(value) || std::fabs(value) > 3.4e38) return false;
  out = static_cast<float>(value);
  return true;
}

bool ask_choice(const char* title, const std::vector<std::string>& names, std::int32_t& index) {
  const std::int32_t count = static_cast<std::int32_t>(names.size());
  // Null-ended, with one spare entry.
  auto list = std::make_unique<const char*[]>(names.size() + 2);
  for (std::size_t i = 0; i < names.size(); ++i) list[i] = names[i].c_str();
  const std::int32_t r = zoo_edit_menu.ask_choice(title, list.get());
  // With three names, 0 to 2 pass and -1 fails; an empty list refuses every result.
  if (!(1 <= r + 1 && r + 1 <= count)) return false;
  index = r;
  return true;
}

bool ask_file(const char* prompt, const char* folder, const char* extension, std::string& path) {
  std::vector<char> buffer(TEXT_SIZE);
  const char* answer = ask(buffer, prompt, "");
  if (!answer) return false;
  std::string name(answer);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty() || name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos)
    return false;
  // With extension "txt", "yard" becomes "yard.txt"; a name with a dot anywhere is kept as typed.
  if (extension && *extension && name.find('.') == std::string::npos) name += std::string(".") + extension;
  path = std::string(folder) + name;
  return true;
}

void report(const char* text) { zoo_edit_menu.show_message(text); }

}  // namespace zoo_edit_prompts
