/*
 * Loads a text file into one string and indexes its entries by id. Entries hold pointers into that
 * string, so they stay valid only until the next load, parse or release. Look-up goes in two
 * steps: find turns a key into a position, and entry turns the position into the record.
 */
#include "engine/effects/text_entry_file.h"

#include <cstdlib>

#include "engine/core/file.h"
#include "engine/core/util.h"

namespace {

bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// Skips line ends and tildes, then takes the text up to the next "~".
std::size_t read_text(const std::string& s, std::size_t at, const char*& text, std::int16_t& length) {
  while (at < s.size() && (is_line_end(s[at]) || s[at] == '~')) ++at;
  const std::size_t end = std::min(s.find('~', at), s.size());
  text = s.data() + at;
  // Caps the stored length at what 16 bits hold; the true end is still returned, so parsing goes
  // on after the whole text. Line ends before the "~" are counted: "Hi\r\n~" has length 4.
  length = std::int16_t(std::min<std::size_t>(end - at, 32767));
  return end;
}

}  // namespace

bool TextEntryFile::load(const char* path) {
  // Done first, so that a failed load leaves the reader empty rather than holding old entries.
  release();
  if (!Util::file_exists(path)) return false;
  File file;
  if (!file.open_read(path)) return false;
  const std::int64_t size = file.size();
  std::string text(size > 0 ? std::size_t(size) : 0, '\0');
  const bool ok = text.empty() || file.read(text.data(), std::uint32_t(text.size()));
  file.close();
  if (!ok) return false;
  parse(std::move(text));
  return true;
}

void TextEntryFile::parse(std::string text) {
  release();
  // The string is moved into the member before any pointer is taken, since entries must point into
  // the lasting buffer.
  contents = std::move(text);
  const std::string& s = contents;
  std::size_t at = 0;
  while (at < s.size()) {
    const std::size_t line_end = std::min(s.find_first_of("\r\n", at), s.size());
    const std::size_t close = s.find(']', at);
    // A header needs its "[" at the start of the line and its "]" on the same line.
    if (s[at] != '[' || close == std::string::npos || close > line_end) {
      at = line_end + 1;  // empty or unknown line
      continue;
    }
    Entry e;
    // strtoul stops at an "M", and only the low 16 bits are kept: 65543 becomes 7, here as in
    // find.
    e.id = std::uint16_t(std::strtoul(s.c_str() + at + 1, nullptr, 10));
    e.two_texts = close > at + 1 && (s[close - 1] == 'M' || s[close - 1] == 'm') ? 1 : 0;
    at = read_text(s, close + 1, e.text[0], e.length[0]);
    if (e.two_texts != 0) at = read_text(s, at, e.text[1], e.length[1]);
    if (at < s.size()) ++at;  // the closing "~"
    // Checked after the texts are read, so a refused entry's text is still skipped and not
    // searched for headers.
    if (std::int32_t(entries.size()) >= MAX_ENTRIES) {
      ++refused;
      continue;
    }
    entries.push_back(e);
  }
  entries.shrink_to_fit();
  entry_count = std::int16_t(entries.size());
  loaded = 1;
}

std::int32_t TextEntryFile::find(const char* key) const {
  if (key == nullptr || key[0] != '[') return 0;
  const auto id = std::uint16_t(std::strtoul(key + 1, nullptr, 10));
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].id == id) return std::int32_t(i + 1);
  return 0;
}

const TextEntryFile::Entry* TextEntryFile::entry(std::int32_t position) const {
  return position >= 1 && position <= entry_count ? &entries[std::size_t(position - 1)] : nullptr;
}

void TextEntryFile::release() {
  entries.clear();
  contents.clear();
  entry_count = 0;
  refused = 0;
  loaded = 0;
}
