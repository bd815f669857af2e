#pragma once
// The career's scenarios: each one's start (date, money, zoos), its goals and
// award conditions, its links on the career map and what may be built, hired
// and adopted in it. The scripts of RESOURCE\SCENARIO.RES give the records;
// the tables AVAIL and AVAISPEC add availability marks.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/math_expression_scenario.h"

class DbfTable;

inline constexpr int SCENARIO_TYPE_GENERAL = 1, SCENARIO_TYPE_ANIMAL = 2, SCENARIO_TYPE_ECONOMIC = 3;
// Availability codes.
inline constexpr int AVAILABLE_NOT = 1, AVAILABLE_AFTER_RESEARCH = 2, AVAILABLE_AT_ONCE = 3;

struct ScenarioPoint {
  std::int32_t x = 0, y = 0;
};

struct ScenarioLink {
  static constexpr int MAX_NODES = 10, TARGET_LENGTH = 32;
  std::int32_t kind = 0;    // 0 win, 1 win with every goal, 2 lose
  std::int16_t target = 0;  // 1-based record index; 0 when no entry matches
  std::string target_name;  // the target's entry name
  std::vector<ScenarioPoint> nodes;
};

struct ScenarioZooEntry {
  static constexpr int FILE_LENGTH = 16, ENVIRONMENT_LENGTH = 32, NAME_LENGTH = 64;
  std::string zoo_file;     // the zoo map's name without extension
  std::string environment;  // "ZOO_ENV" without extension
  std::string zoo_name;
  std::uint8_t can_be_unlocked = 0;
  std::uint8_t closed = 0;
  float admission_fee = 0.0f;
  ScenarioPoint sim_visitor_begin, sim_visitor_end;
};

// Goal flag bits.
inline constexpr std::uint8_t GOAL_MAIN = 1, GOAL_YES_NO = 2;
inline constexpr int GOAL_FORMAT_SHIFT = 2, GOAL_COMPARE_SHIFT = 4;
inline constexpr int GOAL_GREATER = 0, GOAL_GREATER_EQUAL = 1, GOAL_LESS = 2, GOAL_LESS_EQUAL = 3;

struct ScenarioGoal {
  static constexpr int TEXT_LENGTH = 180;
  std::uint8_t flags = 0;
  std::string text;
  std::unique_ptr<MathExpressionScenario> value = std::make_unique<MathExpressionScenario>();
  float target = 0.0f;

  bool is_main() const { return (flags & GOAL_MAIN) != 0; }
  int comparison() const { return (flags >> GOAL_COMPARE_SHIFT) & 3; }
  int format() const { return (flags >> GOAL_FORMAT_SHIFT) & 3; }
};

inline constexpr std::uint8_t REWARD_CASH = 0, REWARD_ANIMAL = 1;

struct ScenarioAward {
  static constexpr int NAME_LENGTH = 256;
  std::unique_ptr<MathExpressionScenario> condition = std::make_unique<MathExpressionScenario>();
  std::string display_name;
  std::int16_t award = 0;  // award table record; 0 when unknown
  std::uint8_t reward_kind = REWARD_CASH;
  float cash = 0.0f;
  std::int16_t subspecies = 0;
};

class Scenario {
 public:
  static constexpr int MAX_ZOOS = 4, MAX_LINKS = 4, MAX_UNLOCK_EXHIBITS = 4, NAME_LENGTH = 64;

  // Goal i (from 0) with the group argument passed as the mode byte.
  bool goal_reached(int goal, std::uint8_t mode) const;
  // Every goal in order, side goals skipped when main_only.
  bool goals_met(bool main_only) const;
  bool staff_available(std::int16_t person_type) const;
  int species_availability(std::int16_t subspecies) const;
  int item_availability(std::int16_t item_type) const;

  std::int16_t number = 0;
  std::uint8_t level = 0;
  std::int32_t map_x = 0, map_y = 0;
  std::int32_t type = 0;
  std::string entry_name;
  std::vector<ScenarioLink> links;
  std::string name;
  std::string detail;
  std::int32_t difficulty = 0;
  std::int32_t start_year = 0, start_month = 0, start_day = 0;
  std::int32_t start_hour = 0, start_minute = 0;
  std::int32_t time_limit = 0;
  float player_loan = 0.0f, player_cash = 0.0f, ai_cash = 0.0f;
  std::int8_t game_speed = 0;
  float terrain_cost_ratio = 1.0f, texture_cost_ratio = 1.0f;
  std::int32_t virtual_start_year = 0;
  std::int16_t min_visitor_exp = 0, max_visitor_exp = 0;
  std::vector<ScenarioZooEntry> zoos;
  std::vector<ScenarioGoal> goals;
  std::vector<ScenarioAward> awards;
  std::vector<std::int16_t> unlock_exhibits;
  std::vector<std::int16_t> staff;
  std::vector<std::int16_t> subspecies_available, subspecies_research;
  std::vector<std::int16_t> items_available, item_kinds_available;
  std::vector<std::int16_t> items_research, item_kinds_research;
};

class ScenarioRes {
 public:
  static constexpr const char* FILE_NAME = "RESOURCE\\SCENARIO.RES";
  // The availability tables hold one mark per scenario, for numbers 1 to 21.
  static constexpr int TABLE_MARKS = 21, TABLE_RECORD_LENGTH = 72 + TABLE_MARKS;

  // Loads the scripts, then the availability tables; a script that breaks
  // the record's limits is fatal, naming the script.
  void init();
  void release();

  // One script into a new record; false with `error` naming the script when
  // it has more zoos, links or unlocks than a record holds. A link's path
  // points past the tenth are left out with a warning naming the script.
  bool add_script(std::string_view entry_name, std::string_view text, std::string& error);
  // Sorts, resolves the links and sums the totals (after the last script);
  // warns, naming the script, of a gap or a repeat in the numbering.
  void finish_scripts();
  // The marks of one AVAIL or AVAISPEC table.
  void add_availability(DbfTable& table);

  int count() const { return static_cast<int>(records_.size()); }
  // Record i from 1 (callers hold valid indices).
  Scenario& scenario(int i) { return *records_[static_cast<std::size_t>(i - 1)]; }
  const Scenario& scenario(int i) const { return *records_[static_cast<std::size_t>(i - 1)]; }
  // The record of scenario number n; null when none has it.
  const Scenario* find_number(int n) const;
  // 1-based index of the entry name (any case); 0 when none.
  int find_by_entry_name(std::string_view entry_name) const;

  std::uint8_t max_level() const { return max_level_; }
  std::int16_t scenario_count() const { return static_cast<std::int16_t>(records_.size()); }
  std::int32_t total_award_count() const { return total_award_count_; }
  float total_award_cash() const { return total_award_cash_; }

 private:
  std::vector<std::unique_ptr<Scenario>> records_;
  std::uint8_t max_level_ = 0;
  std::int32_t total_award_count_ = 0;
  float total_award_cash_ = 0.0f;
};

extern ScenarioRes scenario_res;

// The running game's scenario record; null in a free game or for a number
// no record has.
const Scenario* running_scenario();
// Its level byte (goods above it are not offered); 0 without a record.
int running_scenario_level();
// Whether a subject (an item type or a subspecies) is still to be
// researched: in a scenario as its marks say, else by its own record.
bool item_needs_research(std::int16_t item_type, bool researchable);
bool subspecies_needs_research(std::int16_t subspecies, bool researchable);
