/*
 * Parses settings text into sections and keys and answers lookups by binary search. The path is
 * init, load, parse for each archive entry, then parse_line for each line, and parse sorts
 * everything before it returns, because the lookups depend on that order. The current section
 * index links a key line to the section line above it. On bad input fail stores the message and
 * returns false, which travels up to init and becomes a fatal error. The typed getters fetch the
 * text through need and convert it on every call.
 */
#include "game/data/game_play_res.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/error_reporter.h"
#include "engine/core/res_archive.h"
#include "game/data/game_play_catalogue.h"

GamePlayRes game_play_res;

namespace {

bool name_less(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

// The items must already be in strcmp order. Among equal names lower_bound lands on the first,
// which is what gives a repeated key its winner. The result points into the vector, so a later
// parse or release can invalidate it.
template <typename T>
const T* find_sorted(const std::vector<T>& items, const char* name) {
  auto it = std::lower_bound(items.begin(), items.end(), name,
                             [](const T& item, const char* n) { return name_less(item.name, n); });
  return it != items.end() && std::strcmp(it->name, name) == 0 ? &*it : nullptr;
}

// Copies a name of at most 8 characters; false when it is longer.
bool copy_name(char (&dest)[GamePlayKey::NAME_SIZE], const char* begin, std::size_t n) {
  // The count excludes the terminator: 8 characters fit the 9 bytes, 9 are refused and leave dest
  // untouched.
  if (n >= GamePlayKey::NAME_SIZE) return false;
  std::memcpy(dest, begin, n);
  dest[n] = 0;
  return true;
}

}  // namespace

const GamePlayKey* GamePlaySection::entry(const char* key) const { return find_sorted(keys, key); }

void GamePlayRes::init(const char* path, bool long_names) {
  ShortResFile short_archive;
  ResFile long_archive;
  ResArchive& archive = long_names ? static_cast<ResArchive&>(long_archive) : short_archive;
  if (!archive.open(path, true)) error_reporter.fatal("Error Loading %s", path);
  if (!load(archive)) error_reporter.fatal("%s: %s", path, error_.c_str());
  // Every setting the game reads must be there; a missing one would read as 0.
  if (const std::string missing = first_missing_setting(*this); !missing.empty())
    error_reporter.fatal("%s: setting %s is missing or not a value of its kind", path, missing.c_str());
}

bool GamePlayRes::load(ResArchive& archive) {
  release();
  // Entries are numbered from 1. The descending order decides between duplicates: a key in entry 3
  // is stored before the same key in entry 1, and lookups then find the one from entry 3.
  for (int i = archive.entry_count(); i >= 1; --i) {
    const auto* data = reinterpret_cast<const char*>(archive.get_at(i));
    if (!data) return fail("an entry that cannot be read", "");
    if (!parse(data, archive.entry_size_at(i))) return false;
  }
  return true;
}

bool GamePlayRes::parse(const char* text, std::size_t length) {
  // The section does not carry over between entries, so each entry must open one before its first
  // key.
  current_ = -1;
  bool ok = true;
  char line[LINE_SIZE + 1];
  std::size_t pos = 0;
  while (pos < length) {
    // A line stops at NUL, CR or LF or after LINE_SIZE characters; the
    // character after it is consumed too, so CR LF leaves an empty line.
    const std::size_t room = std::min<std::size_t>(length - pos, LINE_SIZE);
    std::size_t n = 0;
    while (n < room && text[pos + n] != 0 && text[pos + n] != '\r' && text[pos + n] != '\n') ++n;
    std::memcpy(line, text + pos, n);
    line[n] = 0;
    // On a last line without a line end this puts pos one past length, which still ends the loop.
    pos += n + 1;
    bool entry_ends = false;
    if (!parse_line(line, entry_ends)) ok = false;
    if (!ok || entry_ends) break;
  }
  // Sorting also follows a failed line, so that lookups work on what was read up to there.
  sort();
  return ok;
}

bool GamePlayRes::parse_line(const char* line, bool& entry_ends) {
  const char first = line[0];
  // Empty and indented lines and lines starting with a slash carry no setting.
  if (first == 0 || first == '\t' || first == ' ' || first == '/') return true;
  if (first == '{') {
    // The last brace closes the name and whatever follows it is ignored. For "{SOUND}" the brace
    // is at index 6, which gives a name length of 5.
    const char* close = std::strrchr(line, '}');
    if (!close) return fail("a section line without \"}\"", line);
    char name[GamePlayKey::NAME_SIZE];
    if (!copy_name(name, line + 1, static_cast<std::size_t>(close - line - 1)))
      return fail("a section name longer than 8 characters", line);
    // Sections are unsorted while an entry is read, so search them all.
    auto it = std::find_if(sections_.begin(), sections_.end(),
                           [&](const GamePlaySection& s) { return std::strcmp(s.name, name) == 0; });
    // A section that already exists, perhaps from an earlier entry, is reopened and gains more
    // keys.
    if (it == sections_.end()) {
      if (sections_.size() >= MAX_SECTIONS) return fail("too many sections", line);
      sections_.emplace_back();
      std::memcpy(sections_.back().name, name, sizeof name);
      // Growing the vector may invalidate the old iterator, so it is taken afresh.
      it = sections_.end() - 1;
    }
    current_ = static_cast<int>(it - sections_.begin());
    return true;
  }
  if (first == '[') {
    // The first bracket closes the key, so the value itself may contain brackets.
    const char* close = std::strchr(line, ']');
    if (!close) return fail("a key line without \"]\"", line);
    if (current_ < 0) return fail("a key before any section", line);
    GamePlayKey key;
    if (!copy_name(key.name, line + 1, static_cast<std::size_t>(close - line - 1)))
      return fail("a key name longer than 8 characters", line);
    // The value starts right after the bracket, leading spaces included. At most 255 characters
    // are copied, and the zeroed last byte remains as terminator.
    std::strncpy(key.value, close + 1, GamePlayKey::VALUE_SIZE - 1);
    auto& keys = sections_[static_cast<std::size_t>(current_)].keys;
    // A repeated key is appended, not replaced, and counts towards the limit.
    if (keys.size() >= MAX_KEYS) return fail("too many keys in one section", line);
    keys.push_back(key);
    return true;
  }
  // "~" marks the end of the entry; so does any other first character.
  entry_ends = true;
  return true;
}

bool GamePlayRes::fail(const char* what, const char* line) {
  error_ = std::string(what) + " in \"" + std::string(line).substr(0, 40) + "\"";
  return false;
}

void GamePlayRes::sort() {
  auto by_name = [](const auto& a, const auto& b) { return name_less(a.name, b.name); };
  std::sort(sections_.begin(), sections_.end(), by_name);
  // Section names are unique, but keys may repeat, and only a stable sort keeps the one read first
  // in front.
  for (auto& s : sections_) std::stable_sort(s.keys.begin(), s.keys.end(), by_name);
  current_ = -1;
}

void GamePlayRes::release() {
  sections_.clear();
  sections_.shrink_to_fit();
  current_ = -1;
  error_.clear();
}

const GamePlaySection* GamePlayRes::section(const char* name) const { return find_sorted(sections_, name); }

const GamePlayKey* GamePlayRes::find(const char* section_name, const char* key) const {
  const GamePlaySection* s = section(section_name);
  return s ? s->entry(key) : nullptr;
}

const GamePlayKey& GamePlayRes::need(const char* section_name, const char* key) const {
  const GamePlayKey* k = find(section_name, key);
  if (!k) error_reporter.fatal("Setting {%s} [%s] is missing from the game-play settings", section_name, key);
  return *k;
}

const char* GamePlayRes::text(const char* s, const char* k) const { return need(s, k).value; }
float GamePlayRes::get_float(const char* s, const char* k) const { return setting_float(need(s, k).value); }
std::int32_t GamePlayRes::get_int(const char* s, const char* k) const {
  return setting_int(need(s, k).value);
}
platform::Vector GamePlayRes::get_vector(const char* s, const char* k) const {
  return setting_vector(need(s, k).value);
}
bool GamePlayRes::flag_default_on(const char* s, const char* k) const {
  return setting_flag_default_on(need(s, k).value);
}
bool GamePlayRes::flag_default_off(const char* s, const char* k) const {
  return setting_flag_default_off(need(s, k).value);
}

// Text that does not start with a number gives 0.
float setting_float(const char* value) { return static_cast<float>(std::atof(value)); }

std::int32_t setting_int(const char* value) {
  // atoi without its undefined overflow: the leading whole number, clamped.
  const long long v = std::strtoll(value, nullptr, 10);
  // For example, 3000000000 becomes 2147483647.
  return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

platform::Vector setting_vector(const char* value) {
  platform::Vector v;
  // The opening parenthesis must be the very first character, as this format skips no space before
  // it. Scanning stops at the first mismatch and leaves the remaining components as constructed.
  std::sscanf(value, "(%f, %f, %f)", &v.x, &v.y, &v.z);
  return v;
}

// Only the first character counts in both flag readers. An empty text therefore leaves this one on
// and the next one off.
bool setting_flag_default_on(const char* value) { return value[0] != 'n' && value[0] != 'N'; }
bool setting_flag_default_off(const char* value) { return value[0] == 'T' || value[0] == 't'; }
