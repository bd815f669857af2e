#include "engine/sound/sound_name_format.h"

#include <cctype>
#include <cstring>

namespace {

// "?{when set|when zero}": copies one alternative and returns the text after
// the closing brace (or the end when the braces are not closed).
const char* choose(const char* p, bool set, std::string& out) {
  if (*p != '{') return p;
  const char* bar = nullptr;
  const char* close = p + 1;
  while (*close && *close != '}') {
    if (*close == '|' && !bar) bar = close;
    ++close;
  }
  const char* from = set ? p + 1 : (bar ? bar + 1 : close);
  const char* to = set ? (bar ? bar : close) : close;
  out.append(from, static_cast<std::size_t>(to - from));
  return *close ? close + 1 : close;
}

}  // namespace

std::string format_sound_name(const char* pattern, std::int32_t variant, std::int32_t sex) {
  std::string out;
  if (!pattern) return out;
  const char* p = pattern;
  while (*p) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    ++p;
    if (*p == '%') {
      out += *p++;
      continue;
    }
    if (*p < '0' || *p > '9') continue;  // a lone '%' is dropped
    const int n = *p++ - '0';
    const bool known = n == 1 || n == 2;
    const std::int32_t value = n == 1 ? variant : sex;
    // Patterns are stored in upper case, so code letters are read in either case.
    const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (code && std::strchr("dzs?", code)) ++p;
    if (!known) {  // no such argument: nothing to read, nothing written
      std::string discard;
      if (code == '?') p = choose(p, false, discard);
      continue;
    }
    if (code == '?')
      p = choose(p, value != 0, out);
    else if (code == 'z' && value == 0)
      continue;
    else
      out += std::to_string(value);
  }
  return out;
}
