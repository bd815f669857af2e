// The data kit's task rules: every subspecies and every kind of person has
// its list, every rule names a task of its owner and compiles, every task
// the game starts through the start check has a rule, and the priorities
// keep deaths first and let sub-tasks start over the tasks that start them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/resource_sets.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"
#include "game/data/human_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/data/task_desc_res.h"
#include "game/flow/game_resources.h"
#include "game/units/task_res.h"
#include "game/units/task_settings.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// Tasks started through the start check by events, responses (the kit's
// RESPOND.RES starts 9, 376 and 377) and other tasks, for every animal.
const std::set<std::int32_t> STARTED_FOR_EVERY_ANIMAL = {1,  3,  7,  9,  11, 21,  24,  25,
                                                        26, 27, 28, 32, 376, 377, 378};
// Guarded sub-tasks and a task that starts each.
const std::pair<std::int32_t, std::int32_t> SUB_TASK_STARTERS[] = {{1, 2},     {3, 4},     {32, 3},   {171, 6},
                                                                   {270, 271}, {272, 273}, {375, 280}};

// The species tasks their classes start through the start check.
std::set<std::int32_t> started_by_species(Unit& unit) {
  if (unit.as_camel()) return {68};
  if (unit.as_deer()) return {87};
  if (unit.as_elephant()) return {112};
  if (unit.as_koala()) return {171, 179, 180, 182};
  if (unit.as_penguin()) return {270, 272, 278, 279, 280, 375};
  return {};
}

class TaskRulesDataKit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = new TempRoot;
    copy_game_data_tree(root->path());
    resource_sets.load();
    load_game_resources();
  }
  static void TearDownTestSuite() {
    unit_array.release_all();  // the next tests start from an empty array
    release_game_resources();
    resource_sets.release();
    delete root;
    root = nullptr;
  }
  // A unit of the factory's class for the owner, filed so the array frees it.
  struct Made {
    explicit Made(std::int16_t human_type, std::int16_t subspecies)
        : id(unit_array.add(unit_array.create_unit(human_type, subspecies))) {}
    ~Made() { unit_array.remove(id); }
    Unit& unit() const { return *unit_array.get(id); }
    std::int16_t id;
  };
  static TempRoot* root;
};
TempRoot* TaskRulesDataKit::root = nullptr;

TEST_F(TaskRulesDataKit, EveryOwnerHasItsListAndEveryRuleAppliesAndCompiles) {
  for (const std::string& w : task_res.warnings) ADD_FAILURE() << w;  // unknown tasks and names
  EXPECT_EQ(task_res.species_list_count, species_res.subspecies_count());
  for (std::int16_t s = 1; s <= species_res.subspecies_count(); ++s) {
    const AnimalTaskRuleList* list = task_res.species_rules(s);
    ASSERT_NE(list, nullptr) << species_res.subspecies(s).code;
    Made made(0, s);
    for (const AnimalTaskRule& rule : list->rules) {
      ASSERT_NE(rule.task_code, 0);
      EXPECT_TRUE(task_types[rule.task_code].applies_to(made.unit()))
          << species_res.subspecies(s).code << " " << task_name(rule.task_code);
    }
  }
  EXPECT_EQ(task_res.human_list_count, human_res.count());
  for (std::int16_t h = 1; h <= human_res.count(); ++h) {
    const HumanTaskRuleList* list = task_res.human_rules(h);
    ASSERT_NE(list, nullptr) << human_res.record(h).code;
    EXPECT_GT(list->count, 0);
    Made made(h, 0);
    for (const HumanTaskRule& rule : list->rules)
      EXPECT_TRUE(task_types[rule.task_code].applies_to(made.unit()))
          << human_res.record(h).code << " " << task_name(rule.task_code);
  }
}

TEST_F(TaskRulesDataKit, StartedTasksHaveRulesAndThePrioritiesOrderThem) {
  for (std::int16_t s = 1; s <= species_res.subspecies_count(); ++s) {
    const AnimalTaskRuleList& list = *task_res.species_rules(s);
    const char* code = species_res.subspecies(s).code;
    Made made(0, s);
    std::set<std::int32_t> started = STARTED_FOR_EVERY_ANIMAL;
    for (const std::int32_t t : started_by_species(made.unit())) started.insert(t);
    for (const std::int32_t t : started) {
      const AnimalTaskRule* rule = list.find_rule(t);
      ASSERT_NE(rule, nullptr) << code << " " << task_name(t);
      // Chosen freely only through a later rule; the first lets starts pass.
      if (t != 11) {
        EXPECT_FALSE(rule->frequency && rule->frequency->evaluate_for(nullptr) > 0) << code << " " << t;
      }
    }
    for (const auto& [sub, starter] : SUB_TASK_STARTERS)
      if (const AnimalTaskRule* r = list.find_rule(starter); r && list.find_rule(sub)) {
        EXPECT_GT(list.find_rule(sub)->priority, r->priority) << code << " " << sub << " over " << starter;
      }
    std::int8_t highest_life = -128, lowest_death = 127;
    for (const AnimalTaskRule& rule : list.rules) {
      const bool death = rule.task_code >= 12 && rule.task_code <= 16;
      if (death) lowest_death = std::min(lowest_death, rule.priority);
      else highest_life = std::max(highest_life, rule.priority);
      // Free activities are started over by walks and rolls.
      if (rule.priority == 1) {
        EXPECT_GT(list.find_rule(7)->priority, rule.priority) << code;
        EXPECT_GT(list.find_rule(25)->priority, rule.priority) << code;
      }
    }
    EXPECT_GT(lowest_death, highest_life) << code;
  }
}

TEST_F(TaskRulesDataKit, NeedsStartAtTheirLevels) {
  UnitAnimal animal;
  animal.type = 1;
  const AnimalTaskRuleList& list = *task_res.species_rules(1);
  struct Need {
    std::int32_t task;
    float* value;
    float level;
  } needs[] = {{5, &animal.hungry_level, task_start_eat_level},
               {3, &animal.thirsty_level, task_start_drink_level},
               {1, &animal.sleepy_level, task_start_sleep_level}};
  for (const Need& n : needs) {
    const AnimalTaskRule* free = nullptr;
    for (const AnimalTaskRule& rule : list.rules)
      if (rule.task_code == n.task && rule.frequency && !free && rule.priority == 5) free = &rule;
    ASSERT_NE(free, nullptr) << n.task;
    *n.value = n.level - 1;
    EXPECT_EQ(free->frequency->evaluate_for(&animal), 0.0f) << n.task;
    *n.value = n.level;
    EXPECT_GT(free->frequency->evaluate_for(&animal), 0.0f) << n.task;
  }
}

TEST_F(TaskRulesDataKit, VisitorsLikeWatchingPlayMoreThanSleep) {
  const AnimalTaskRuleList& list = *task_res.species_rules(1);
  EXPECT_LT(list.find_rule(1)->description_value(), task_desc_res.for_task(51).value);  // asleep, at play
  EXPECT_GT(task_desc_res.for_task(51).value, task_desc_res.for_task(7).value);
}

// The games of two that meeting starts (play fights, grooming, licking, head
// rubs) rank below the needs: a partner passing by once broke off a meal, and
// pandas pulled from their bamboo into paw games again and again starved
// beside it. Mating, chases, suckling and carrying may still interrupt.
TEST_F(TaskRulesDataKit, GamesOfTwoThatMeetingStartsNeverBreakOffAMeal) {
  static constexpr std::string_view MAY_INTERRUPT[] = {"_MATE", "CHASING", "CHASED", "FEED_CHILD", "DRINK_MILK",
                                                       "FEED_BABY", "ASK_FOR_FEED", "ASKED_FOR_FEED", "_CHARGE",
                                                       "CARRY_BABY", "RIDE_ADULT", "LOAD_CHILD_ADULT", "LOAD_CHILD_BABY"};
  const auto interrupts = [](std::int32_t code) {
    const std::string_view name = task_name(code);
    for (const std::string_view end : MAY_INTERRUPT)
      if (name.size() >= end.size() && name.substr(name.size() - end.size()) == end) return true;
    return false;
  };
  int games = 0;
  for (int e = 1; e <= respond_res.count(); ++e) {
    const RespondEntry& entry = respond_res.entry(e);
    const AnimalTaskRuleList* list = entry.subspecies > 0 ? task_res.species_rules(entry.subspecies) : nullptr;
    const AnimalTaskRule* drink = list ? list->find_rule(UNIT_TASK_ANIMAL_DRINK) : nullptr;
    if (!drink) continue;
    for (const ResponseList& responses : entry.lists)
      for (int r = 0; r < responses.count; ++r)
        for (const std::int32_t t : {responses.responses[r].this_task, responses.responses[r].other_task}) {
          const AnimalTaskRule* rule = t != 0 && !interrupts(t) ? list->find_rule(t) : nullptr;
          if (!rule) continue;
          ++games;
          EXPECT_LT(rule->priority, drink->priority) << species_res.subspecies(entry.subspecies).code << " " << task_name(t);
        }
  }
  EXPECT_GT(games, 40);
}

}  // namespace
