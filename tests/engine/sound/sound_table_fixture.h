/*
 * Builds SOUND table records as fixed-width text in memory and answers name lookups from small
 * maps, so a table can be loaded from rows written in a test. row and anim_row fill a SoundRow,
 * sound_record lays it out as one padded record, and SoundRowSet keeps the records and serves them
 * through a TableRows callback. NamedGroupsHooks then turns the group, action and condition names
 * in such rows into codes.
 */
#pragma once
// SOUND table rows built in code, and game hooks that know a few animation
// groups, actions and conditions.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/sound/sound_game_hooks.h"
#include "engine/sound/sound_res.h"

struct SoundRow {
  std::string category, id, pattern, variants = "1", volume = "1.0", ref_distance = "100",
                                     max_distance = "5000", rolloff = "1.0", looping = "N", group, action,
                                     condition, start = "0", end = "99999";
};

inline SoundRow row(std::string category, std::string id = "", std::string pattern = "",
                    std::string variants = "1") {
  SoundRow r;
  r.category = std::move(category);
  r.id = std::move(id);
  r.pattern = std::move(pattern);
  r.variants = std::move(variants);
  return r;
}

// The pattern is fixed to "P", and the remaining columns keep SoundRow's defaults.
inline SoundRow anim_row(std::string category, std::string id, std::string group, std::string action,
                         std::string condition = "") {
  SoundRow r = row(std::move(category), std::move(id), "P");
  r.group = std::move(group);
  r.action = std::move(action);
  r.condition = std::move(condition);
  return r;
}

inline std::string sound_record(const SoundRow& r) {
  std::string rec(SoundRes::RECORD_LENGTH, ' ');
  // Overwrites at most width characters and clips longer text, so the record keeps its length and
  // a long value cannot run into the next column. Short text keeps the blanks behind it: "N" at 97
  // fills its column, while "P" at 18 leaves 47 spaces. The columns below adjoin and end at 180.
  auto put = [&rec](int offset, int width, const std::string& text) {
    rec.replace(static_cast<std::size_t>(offset),
                std::min<std::size_t>(text.size(), static_cast<std::size_t>(width)),
                text.substr(0, static_cast<std::size_t>(width)));
  };
  put(0, 8, r.category);
  put(8, 10, r.id);
  put(18, 48, r.pattern);
  put(66, 2, r.variants);
  put(68, 6, r.volume);
  put(74, 8, r.ref_distance);
  put(82, 8, r.max_distance);
  put(90, 7, r.rolloff);
  put(97, 1, r.looping);
  put(98, 8, r.group);
  put(106, 32, r.action);
  put(138, 32, r.condition);
  put(170, 5, r.start);
  put(175, 5, r.end);
  return rec;
}

// Rows that stay alive while the table loads from them.
struct SoundRowSet {
  std::vector<std::string> records;
  // rows() reports this value as the record length, whatever the strings really hold.
  int length = SoundRes::RECORD_LENGTH;
  // The callback captures this, so the set must stay alive and in place while the rows are used.
  // Row numbers start at 1, and the count is taken when rows() is called, so add the records
  // first.
  TableRows rows() const {
    return TableRows{
        static_cast<int>(records.size()), length, [this](int n) {
          return reinterpret_cast<const std::uint8_t*>(records[static_cast<std::size_t>(n - 1)].data());
        }};
  }
};

class NamedGroupsHooks : public SoundGameHooks {
 public:
  std::map<std::string, std::int16_t> groups{
      {"SZKeeper", 1}, {"HNormAM1", 2},  {"HNormAM2", 3}, {"HNormAM3", 4}, {"HNormAF1", 5},
      {"HNormAF2", 6}, {"HShrtKM1", 7},  {"HShrtKF1", 8}, {"HNormOM1", 9}, {"HNormOF1", 10},
      {"HTallAF", 11}, {"HTallAM2", 12}, {"ELEPHANT", 13}};
  std::int16_t find_animation_group(const char* name) override {
    auto it = groups.find(name);
    // An unknown group is 0, so real groups count from 1. Actions and conditions use -1 instead,
    // because 0 is the code of IDLE.
    return it == groups.end() ? 0 : it->second;
  }
  std::int16_t action_code(const char* name) override {
    static const std::map<std::string, std::int16_t> codes{
        {"IDLE", 0}, {"WALK", 1}, {"SLEEPING", 8}, {"EAT", 20}};
    auto it = codes.find(name);
    return it == codes.end() ? -1 : it->second;
  }
  std::int16_t condition_code(const char* name) override { return std::strcmp(name, "HUNGRY") == 0 ? 3 : -1; }
};
