#include "engine/ui/text_table.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/text_reader.h"

TextTable t_resear;

namespace {

// The number of a field of digits only; -1 otherwise.
std::int32_t field_number(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  if (field.empty() || field.size() > 9) return -1;
  std::int32_t n = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

void TextTable::load(const char* path) {
  entries_.clear();
  TextReader reader;
  if (!reader.open(path)) return;
  parse(reader.cursor(), static_cast<std::size_t>(reader.size()));
}

std::size_t TextTable::parse(const char* text, std::size_t size) {
  entries_.clear();
  std::string_view rest(text, size);
  while (!rest.empty()) {
    std::size_t end = rest.find_first_of("\r\n\x1a");
    if (end == std::string_view::npos) end = rest.size();
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end);
    if (!rest.empty() && rest.front() == '\x1a') rest = {};
    while (!rest.empty() && (rest.front() == '\r' || rest.front() == '\n')) rest.remove_prefix(1);

    std::string_view fields[3];
    bool whole = true;
    for (auto& field : fields) {
      const std::size_t bar = line.find('|');
      if (bar == std::string_view::npos) {
        whole = false;
        break;
      }
      field = line.substr(0, bar);
      line.remove_prefix(bar + 1);
    }
    const std::int32_t id = whole ? field_number(fields[0]) : -1;
    if (id <= 0) continue;
    const std::int32_t index = field_number(fields[2]);
    entries_.push_back({id, std::string(fields[1]), index < 0 ? 0 : index, std::string(line)});
  }
  return entries_.size();
}

const char* TextTable::text(std::int32_t id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return e.text.c_str();
  return "";
}

bool TextTable::has(std::int32_t id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return true;
  return false;
}
