#pragma once
// The MUSIC table of the current resource set: the pieces in the folder
// MUSIC\ with their use and the scenarios they belong to, and the draw of the
// next piece to play.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/table_rows.h"

// Uses of a piece.
constexpr std::int32_t MUSIC_USE_BACKGROUND = 1;
constexpr std::int32_t MUSIC_USE_MAINMENU = 2;
constexpr std::int32_t MUSIC_USE_THEME_WIN = 3;
constexpr std::int32_t MUSIC_USE_THEME_LOSE = 4;

struct MusicEntry {
  std::int16_t number = 0;
  std::int32_t use = 0;
  std::int16_t scenarios[2] = {};
  std::string path;  // "MUSIC\" + file name; empty for a name that would leave the folder
};

class MusicRes {
 public:
  static constexpr int RECORD_LENGTH = 90;

  std::vector<MusicEntry> entries;
  std::string load_error;

  void init() { load(); }
  void load();
  // Loads from the given rows; false (nothing loaded) when a row is too short.
  bool load_rows(const TableRows& rows);
  void release() { entries.clear(); }
  std::int16_t count() const { return static_cast<std::int16_t>(entries.size()); }
  // Entry n (1-based); outside 1..count is fatal.
  MusicEntry& operator[](int n);
  // A piece of that use for the scenario, never entry `last`; 0 when none.
  std::int16_t pick(std::int32_t use, std::int16_t scenario, std::int16_t last);
  std::int16_t find(const char* path) const;
};

extern MusicRes music_res;
