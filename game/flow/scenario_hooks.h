#pragma once
// What the game object asks of the scenarios and the player profile, still to
// be built: a scenario's start values, its goals and the career results. The
// defaults know no scenario.
#include <cstdint>
#include <string>
#include <vector>

struct ScenarioZooEntry {
  std::string zoo_file;  // "ZOO_FILE": a zoo map name without folder and extension
  std::string zoo_name;
  float admission_fee = 0.0f;  // "ADMISSION_FEE"
  bool closed = false;         // "ZOO_STATUS" CLOSED
};

// The keys of a scenario record that starting it reads.
struct ScenarioStart {
  std::string name;                                                // "NAME"
  std::int32_t start_year = 2004, start_month = 4, start_day = 1;  // "START_DATE"
  std::int32_t virtual_start_year = 2004;                          // "VIRTUAL_START_YEAR"
  std::int32_t start_hour = 8, start_minute = 0;                   // "START_TIME"
  std::int32_t time_limit_months = 12;                             // "TIME_LIMIT"
  std::vector<ScenarioZooEntry> zoos;
  float player_cash = 0.0f, ai_cash = 0.0f;  // "PLAYER_CASH", "AI_CASH"
  std::int16_t game_speed = 1;               // "GAME_SPEED"
};

class ScenarioHooks {
 public:
  virtual ~ScenarioHooks() = default;
  // Null for a number no scenario has.
  virtual const ScenarioStart* scenario(std::int16_t /*number*/) { return nullptr; }
  // Every main goal (or every goal, side goals included) is reached.
  virtual bool goals_met(std::int16_t /*number*/, bool /*main_only*/) { return false; }
  // The player profile records a win (2: every goal, 1: the main ones) or appends a loss.
  virtual void record_scenario_result(std::int16_t /*number*/, int /*value*/) {}
  virtual void add_scenario(std::int16_t /*number*/) {}
  // The career profile: SAVE\CURRENT.PRF read back (replay, or the last one lost) or written.
  virtual void restore_profile(std::int16_t /*previous*/, std::int16_t /*number*/) {}
  virtual void store_profile(std::int16_t /*previous*/, std::int16_t /*number*/) {}
  // The animal and player profiles are emptied (a free game, a load).
  virtual void clear_profiles() {}
  // The career level 1-5 that sizes the player character's look.
  virtual int career_level() { return 1; }
  // The player profile's gender letter.
  virtual char player_gender() { return 'M'; }
};

ScenarioHooks& scenario_hooks();
// nullptr puts the defaults back.
void set_scenario_hooks(ScenarioHooks* hooks);
