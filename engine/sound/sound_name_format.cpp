/*
 * Rewrites a name pattern into the formatter's form, then fills in the two numbers; a null pattern
 * gives an empty name.
 */
#include "engine/sound/sound_name_format.h"

#include <cctype>
#include <cstring>

#include "engine/core/text_format.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string formatter_form(const char* pattern) {
  std::string out;
  for (const char* p = pattern; *p;) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    ++p;
    if (*p == '%') {
      out += "%%";
      ++p;
      continue;
    }
    if (!is_digit(*p)) continue;  // a lone '%' is dropped
    out += '%';
    while (is_digit(*p)) out += *p++;
    const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    // strchr also matches the terminator, so without the first test a pattern ending in "%2" would
    // be read past its end.
    if (code && std::strchr("dzs?", code)) {
      out += code;
      ++p;
    } else {
      // "S%1D%2.WAV" becomes "S%1d%2d.WAV".
      out += 'd';
    }
  }
  return out;
}

}  // namespace

std::string format_sound_name(const char* pattern, std::int32_t variant, std::int32_t sex) {
  if (!pattern) return {};
  const std::string form = formatter_form(pattern);
  return format_text(form.c_str(), variant, sex);
}
