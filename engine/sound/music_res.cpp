/*
 * Turns the rows of the music table into entries and chooses pieces from them. load_rows()
 * replaces the whole list; pick() and find() then answer with 1-based positions, where 0 means no
 * piece. Scenario numbers come from the game hooks during loading, so hooks registered later do
 * not affect entries already loaded.
 */
#include "engine/sound/music_res.h"

#include <strings.h>

#include <limits>
#include <span>

#include "engine/core/error_reporter.h"
#include "engine/core/util.h"
#include "engine/sound/sound_game_hooks.h"
#include "platform/files/path_resolver.h"

MusicRes music_res;

namespace {

// The result is the array index plus one, so the order of the names must match the MUSIC_USE_
// constants: "THEME_WIN" sits at index 2 and gives 3. Case is ignored and unknown text gives 0.
std::int32_t use_of(const char* text) {
  static constexpr const char* USES[] = {"BACKGROUND", "MAINMENU", "THEME_WIN", "THEME_LOSE"};
  for (int i = 0; i < 4; ++i)
    if (strcasecmp(text, USES[i]) == 0) return i + 1;
  return 0;
}

// Called twice per row, filling the two slots in order. A slot of 0 is free, and numbers found
// after both are taken are dropped.
void add_scenarios(MusicEntry& e, const char* zoo_file) {
  if (!zoo_file[0]) return;
  for (std::int16_t number : sound_game_hooks().scenarios_with_zoo(zoo_file)) {
    if (e.scenarios[0] == 0)
      e.scenarios[0] = number;
    else if (e.scenarios[1] == 0)
      e.scenarios[1] = number;
  }
}

}  // namespace

bool MusicRes::load_rows(const TableRows& rows) {
  entries.clear();
  load_error.clear();
  // Entry numbers and count() are 16-bit, which caps the table at 32767 rows.
  if (rows.count < 0 || rows.count > std::numeric_limits<std::int16_t>::max())
    load_error = "MUSIC table too large";
  else if (rows.count > 0 && rows.length < RECORD_LENGTH)
    load_error = "MUSIC table records are too short";
  if (!load_error.empty()) return false;
  for (int n = 1; n <= rows.count; ++n) {
    const auto* record = reinterpret_cast<const char*>(rows.record(n));
    if (!record) {
      // One missing record discards the rows already read, so a failed load leaves no partial
      // list.
      entries.clear();
      load_error = "MUSIC table record missing";
      return false;
    }
    MusicEntry e;
    e.number = static_cast<std::int16_t>(n);
    // One byte more than the longest field, the 48-byte file name at offset 42, which ends the
    // record at 90.
    char text[49];
    Util::field_text(std::span<char>(text), record, 10);
    e.use = use_of(text);
    Util::field_text(std::span<char>(text), record + 10, 16);
    add_scenarios(e, text);
    Util::field_text(std::span<char>(text), record + 26, 16);
    add_scenarios(e, text);
    Util::field_text(std::span<char>(text), record + 42, 48);
    // The name comes from data: it may only name a file inside MUSIC\.
    if (text[0] && platform::is_contained_name(text)) e.path = std::string("MUSIC\\") + text;
    entries.push_back(std::move(e));
  }
  return true;
}

MusicEntry& MusicRes::operator[](int n) {
  if (n < 1 || n > count()) error_reporter.fatal("MusicRes::operator[]");
  return entries[static_cast<std::size_t>(n - 1)];
}

std::int16_t MusicRes::pick(std::int32_t use, std::int16_t scenario, std::int16_t last) {
  std::vector<std::int16_t> candidates;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto position = static_cast<std::int16_t>(i + 1);
    const MusicEntry& e = entries[i];
    if (position == last || e.path.empty()) continue;
    // An entry with an empty first slot belongs to no scenario and competes by use alone.
    if (e.scenarios[0] != 0) {
      const bool ours = (e.scenarios[0] != 0 && e.scenarios[0] == scenario) ||
                        (e.scenarios[1] != 0 && e.scenarios[1] == scenario);
      if (!ours) continue;
      // With no previous piece, the first match in table order wins without a draw, whatever its
      // use.
      if (last == 0) return position;  // a scenario's own piece opens it
    }
    if (e.use == use) candidates.push_back(position);
  }
  if (candidates.empty()) return 0;
  return candidates[static_cast<std::size_t>(
      util.random_range(1, static_cast<std::int32_t>(candidates.size())) - 1)];
}

// Compares the whole stored path, folder included, ignoring case; the first match wins.
std::int16_t MusicRes::find(const char* path) const {
  if (!path) return 0;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (strcasecmp(entries[i].path.c_str(), path) == 0) return static_cast<std::int16_t>(i + 1);
  return 0;
}
