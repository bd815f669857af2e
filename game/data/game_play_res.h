#pragma once
// The game-play settings archive RESOURCE\GAMEPLAY.RES: every tuning constant
// of the game as a text value under a section and a key. Readers look a value
// up once and keep it converted.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vector.h"

class ResArchive;

struct GamePlayKey {
  static constexpr int NAME_SIZE = 9;     // 8 characters and terminator
  static constexpr int VALUE_SIZE = 256;  // 255 characters and terminator
  char name[NAME_SIZE] = {};
  char value[VALUE_SIZE] = {};
};

struct GamePlaySection {
  char name[GamePlayKey::NAME_SIZE] = {};
  std::vector<GamePlayKey> keys;  // sorted by name once an entry is read

  std::uint16_t key_count() const { return static_cast<std::uint16_t>(keys.size()); }
  // Exact (case-sensitive) name; null when absent. Of a key written twice,
  // the one read first.
  const GamePlayKey* entry(const char* key) const;
};

class GamePlayRes {
 public:
  static constexpr int LINE_SIZE = 265;  // characters of one line
  static constexpr std::size_t MAX_SECTIONS = 0xFFFF;
  static constexpr std::size_t MAX_KEYS = 0xFFFF;  // per section

  GamePlayRes() = default;
  ~GamePlayRes() { release(); }
  GamePlayRes(const GamePlayRes&) = delete;
  GamePlayRes& operator=(const GamePlayRes&) = delete;

  // Reads every entry of the archive, last to first. Malformed text and a
  // setting the game asks for that is missing are fatal, naming the archive.
  void init(const char* path = "RESOURCE\\GAMEPLAY.RES", bool long_names = false);
  // Reads every entry of an open archive, last to first; false on malformed
  // text (see error()).
  bool load(ResArchive& archive);
  // Reads one entry's text into the sections and sorts them. False on a
  // malformed line (see error()); what was read before it stays and is sorted.
  bool parse(const char* text, std::size_t length);
  void release();

  const std::string& error() const { return error_; }
  std::uint16_t section_count() const { return static_cast<std::uint16_t>(sections_.size()); }
  // Exact (case-sensitive) name; null when absent.
  const GamePlaySection* section(const char* name) const;
  // Section i from 0, in name order.
  const GamePlaySection& section_at(int i) const { return sections_[static_cast<std::size_t>(i)]; }
  // The key record, null when the section or the key is absent.
  const GamePlayKey* find(const char* section, const char* key) const;

  // Converted values. A missing section or key is fatal, naming both.
  const char* text(const char* section, const char* key) const;
  float get_float(const char* section, const char* key) const;
  std::int32_t get_int(const char* section, const char* key) const;
  platform::Vector get_vector(const char* section, const char* key) const;
  bool flag_default_on(const char* section, const char* key) const;
  bool flag_default_off(const char* section, const char* key) const;

 private:
  bool parse_line(const char* line, bool& entry_ends);
  bool fail(const char* what, const char* line);
  void sort();
  const GamePlayKey& need(const char* section, const char* key) const;

  std::vector<GamePlaySection> sections_;
  int current_ = -1;  // index of the current section, -1 before the first
  std::string error_;
};

extern GamePlayRes game_play_res;

// The conversions readers apply to a value text.
float setting_float(const char* value);
std::int32_t setting_int(const char* value);
platform::Vector setting_vector(const char* value);
bool setting_flag_default_on(const char* value);
bool setting_flag_default_off(const char* value);
