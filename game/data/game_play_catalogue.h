#pragma once
// Every setting the game reads from the game-play settings archive, with the
// conversion its reader applies. The start-up check and the data tests use it
// to prove the archive holds all of them.
#include <span>
#include <string>

class GamePlayRes;

// How a value text is read: f float, i integer, v vector "(x, y, z)",
// n flag on unless it starts with "n", t flag off unless it starts with "t",
// s a name looked up in another table.
struct SettingSpec {
  const char* section;
  const char* key;
  char kind;
};

// The named keys, including one section per flock kind of the flock script.
std::span<const SettingSpec> game_play_catalogue();
// The flock kinds the flock script names, each with a section of its own.
std::span<const char* const> flock_setting_sections();

// Numbered key families: "ENTRANC%d", "WALL%d" and "TERRA%d" of section
// FREEGAME count from 1 up to the first missing number; "musVol%02d" of
// section SOUND runs 0 to 10.
inline constexpr const char* FREEGAME_FAMILIES[] = {"ENTRANC%d", "WALL%d", "TERRA%d"};
inline constexpr int MUSIC_VOLUME_STEPS = 11;
// How many keys of a family, numbered from 1, the archive holds.
int setting_family_count(const GamePlayRes& res, const char* section, const char* pattern);

// True when the value text is a value of the kind (numbers must start with
// one, a vector must give three, a name must not be empty).
bool setting_converts(char kind, const char* value);
// "{SECTION} [KEY]" of the first catalogue setting that is missing or does
// not convert, or an empty text when all are there.
std::string first_missing_setting(const GamePlayRes& res);
