#pragma once
// The task rules units choose from: per subspecies in RESOURCE\ATASK.RES,
// per kind of person in RESOURCE\HTASK.RES. A rule names a task, its
// priority, a frequency, a condition and a task parameter (expressions of
// the task variables), how many of the unit's last tasks must pass before it
// comes again, and for animals whether it may start under water and the
// temperament it needs. `task_res` reads both archives at start-up; the
// choosers only read them.
//
// task_res.cpp: the lists and loading; task_rule_parse.cpp: an entry's text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/math_expression_task.h"

class TextReader;

// Temperament categories of an animal rule.
enum TaskCategory : std::int32_t {
  CATEGORY_DEFAULT = 0,
  CATEGORY_ACTIVE = 1,
  CATEGORY_INACTIVE = 2,
  CATEGORY_PLAYFUL = 3,
  CATEGORY_NOT_PLAYFUL = 4,
};

struct AnimalTaskRule {
  std::int16_t index = 0;      // position in its list, from 1
  std::int16_t task_code = 0;  // 0: the name read is no task name
  std::int8_t priority = 0;
  std::unique_ptr<MathExpressionTask> frequency;  // none: never chosen freely
  std::unique_ptr<MathExpressionTask> condition;  // none: always passes
  std::unique_ptr<MathExpressionTask> task_para;  // none: argument 0
  std::int8_t min_skip_count = 0;
  std::int8_t can_under_water = 1;
  std::int32_t category[2] = {CATEGORY_DEFAULT, CATEGORY_DEFAULT};

  // The visitors' interest in watching an animal at this task (TDESC VALUE).
  float description_value() const;
};

struct HumanTaskRule {
  std::int16_t index = 0;
  std::int16_t task_code = 0;
  std::int8_t priority = 0;
  std::int8_t min_skip_count = 0;
  std::unique_ptr<MathExpressionTask> frequency;
  std::unique_ptr<MathExpressionTask> condition;
  std::unique_ptr<MathExpressionTask> task_para;
};

// Room for rules while an entry is read; further "task_code"s are dropped.
inline constexpr int MAX_TASK_RULES = 385;
// The longest rest-of-line value kept: ATASK.RES, its "category", HTASK.RES.
inline constexpr int ANIMAL_RULE_LINE = 1234, ANIMAL_CATEGORY_LINE = 1235, HUMAN_RULE_LINE = 1023;

struct AnimalTaskRuleList {
  std::int16_t index = 0;       // position in the archive, from 1
  std::int16_t subspecies = 0;  // 0: the entry's name is no subspecies code
  std::vector<AnimalTaskRule> rules;
  std::int16_t count = 0;

  // The first rule of the task, in file order; null when none.
  const AnimalTaskRule* find_rule(std::int32_t task_code) const;
  // Rule i from 1 to count.
  const AnimalTaskRule& rule(int i) const { return rules[static_cast<std::size_t>(i - 1)]; }
  // Reads one entry; what was skipped or dropped goes to `warnings`.
  void parse(TextReader& reader, const char* entry_name, std::vector<std::string>* warnings = nullptr);
  void release();
};

struct HumanTaskRuleList {
  std::int16_t index = 0;
  std::int16_t human_type = 0;  // 0: the entry's name is no person kind
  std::vector<HumanTaskRule> rules;
  std::int16_t count = 0;

  const HumanTaskRule* find_rule(std::int32_t task_code) const;
  const HumanTaskRule& rule(int i) const { return rules[static_cast<std::size_t>(i - 1)]; }
  void parse(TextReader& reader, const char* entry_name, std::vector<std::string>* warnings = nullptr);
  void release();
};

class TaskRes {
 public:
  static constexpr const char* ANIMAL_ARCHIVE = "RESOURCE\\ATASK.RES";
  static constexpr const char* HUMAN_ARCHIVE = "RESOURCE\\HTASK.RES";

  TaskRes() = default;
  ~TaskRes() { release(); }
  TaskRes(const TaskRes&) = delete;
  TaskRes& operator=(const TaskRes&) = delete;

  // Releases, then reads both archives (after species_res and human_res).
  void init();
  void release();
  // The lists of archives held in memory (tests and the fuzz target).
  void load_animal_archive(const void* data, std::size_t size);
  void load_human_archive(const void* data, std::size_t size);

  // The first list of the subspecies (human type), in archive order; null when none.
  const AnimalTaskRuleList* species_rules(std::int32_t subspecies) const;
  const HumanTaskRuleList* human_rules(std::int32_t human_type) const;

  std::vector<AnimalTaskRuleList> species_lists;
  std::int16_t species_list_count = 0;
  std::vector<HumanTaskRuleList> human_lists;
  std::int16_t human_list_count = 0;
  // What the last load skipped or dropped, one line each.
  std::vector<std::string> warnings;
};

extern TaskRes task_res;
