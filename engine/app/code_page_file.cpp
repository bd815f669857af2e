/*
 * Builds a CodePage from successive lines of a text; next_line shortens the view it is given, so
 * the order of the calls decides which line fills which field.
 */
#include "engine/app/code_page_file.h"

#include <charconv>

namespace {

std::string_view next_line(std::string_view& text) {
  std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  // After a last line without a newline the text is empty, and further calls return empty lines.
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string_view cut(std::string_view s, std::size_t limit) { return s.substr(0, std::min(s.size(), limit)); }

int number(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // from_chars leaves value alone on failure, hence the 0; "12x" gives 12.
  int value = 0;
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

}  // namespace

CodePage parse_code_page(std::string_view text) {
  CodePage cp;
  cp.locale = std::string(cut(next_line(text), 80));
  cp.code_page = number(cut(next_line(text), 80));
  cp.text_mode = number(cut(next_line(text), 80));
  if (!text.empty()) cp.lead_bytes = std::string(cut(next_line(text), 120));
  return cp;
}
