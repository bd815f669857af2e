// An idle animal's task choice and the start check: the draw among the
// highest priority, the history, the running work a rule must outrank, and
// the tasks the game bars.
#include "game/animals/animal_task_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/math_expression_task.h"
#include "game/flow/game.h"
#include "game/screens/main_menu.h"
#include "game/units/task_res.h"
#include "tests/support/species_rules.h"

namespace {

// Counts the frequencies evaluated through a species row.
struct CountingAnimal : UnitAnimal {
  // Counts the call and returns 0, so a test can tell whether a frequency that names a species
  // value was evaluated at all.
  float species_value(std::uint16_t) override {
    ++reads;
    return 0.0f;
  }
  int reads = 0;
};

class AnimalTaskChoice : public ::testing::Test {
 protected:
  // Type 1 ties the animal to the rules that rules() loads for subspecies 1.
  void SetUp() override {
    animal.type = 1;
    animal.id = 7;
  }
  // The rules and the scenario number are global, so they are put back; a later test without rules
  // would otherwise still find these.
  void TearDown() override {
    task_res.release();
    game.scenario_number = 0;
    animal.task.clear();
  }
  // Subspecies 1's rules.
  void rules(const std::string& text) { load_species_rules(1, text); }
  CountingAnimal animal;
};

TEST(TaskCandidates, TheDrawWalksTheCandidatesFromTheTotalDown) {
  // The weights 1 and 3 total 4. Taking off the first leaves 3, so a draw of 3 or more picks it
  // and anything below falls to the second. The rule pointers can be null, since the pick goes by
  // weight alone.
  const TaskCandidate c[] = {{nullptr, 1.0f}, {nullptr, 3.0f}};
  for (const float x : {3.0f, 3.5f, 4.0f}) EXPECT_EQ(&pick_task_candidate(c, 4.0f, x), &c[0]) << x;
  for (const float x : {0.0f, 1.0f, 2.99f}) EXPECT_EQ(&pick_task_candidate(c, 4.0f, x), &c[1]) << x;
}

TEST_F(AnimalTaskChoice, AHigherPriorityEmptiesTheListAndLowerRulesAreNotEvaluated) {
  // Three rules of priority 3 are listed first, then the yawn's 5 empties the list. The walk rule
  // comes later with 3 and is passed over before its frequency is worked out, so reads stays 0.
  // The last rule ties at 5 but has no weight, which leaves the yawn, task 22, whatever the draw.
  rules(
      "task_code UNIT_TASK_ANIMAL_SIT priority 3 frequency 1\r\n"
      "task_code UNIT_TASK_ANIMAL_CLEAN priority 3 frequency 1\r\n"
      "task_code UNIT_TASK_ANIMAL_ROLL priority 3 frequency 1\r\n"
      "task_code UNIT_TASK_ANIMAL_IDLE_YAWN priority 5 frequency 1\r\n"
      "task_code UNIT_TASK_ANIMAL_WALK_AROUND priority 3 frequency gorilla_riding_adult + 1\r\n"
      "task_code UNIT_TASK_ANIMAL_RUN_AROUND priority 5 frequency 0\r\n");
  animal.choose_task();
  EXPECT_EQ(animal.task.code, 22);
  EXPECT_EQ(animal.reads, 0);
}

TEST_F(AnimalTaskChoice, TheWinnerStartsWithItsTaskParameter) {
  // The parameter is cut to a whole number, not rounded: 7.9 becomes 7.
  rules("task_code UNIT_TASK_ANIMAL_SIT priority 1\r\nfrequency 2\r\ntask_para 7.9\r\n");
  animal.choose_task();
  EXPECT_EQ(animal.task.code, 17);
  EXPECT_EQ(animal.task.argument, 7);
}

TEST_F(AnimalTaskChoice, TheHoldSwitchStopsTheChoice) {
  rules("task_code UNIT_TASK_ANIMAL_SIT priority 1\r\nfrequency 2\r\n");
  task_choice_frozen = 1;
  animal.choose_task();
  // The switch is global, so it is released before anything is checked.
  task_choice_frozen = 0;
  EXPECT_EQ(animal.task.code, 0);
  animal.choose_task();
  EXPECT_EQ(animal.task.code, 17);
}

TEST_F(AnimalTaskChoice, RecentTasksAreSkippedForMinSkipCount) {
  // A skip count of 2 asks for two other tasks since the last sitting. After 17 alone, or 17 and
  // 25, the rule is still barred; 20 is the second other task and frees it.
  rules("task_code UNIT_TASK_ANIMAL_SIT priority 1 min_skip_count 2 frequency 1\r\n");
  const AnimalTaskRule& sit = task_res.species_rules(1)->rule(1);
  animal.add_task_history(17, 0, 0);
  EXPECT_FALSE(animal.rule_allows(sit));
  animal.add_task_history(25, 0, 0);
  EXPECT_FALSE(animal.rule_allows(sit));
  animal.add_task_history(20, 0, 0);
  EXPECT_TRUE(animal.rule_allows(sit));
}

TEST_F(AnimalTaskChoice, ScenarioOneStartsNoDeathAndNoFenceAttack) {
  // Death and the fence attack outrank sitting with 9 and 8 against 1, so sitting can win only if
  // both are barred.
  rules(
      "task_code UNIT_TASK_ANIMAL_DIE_TOO_OLD priority 9 frequency 1\r\n"
      "task_code UNIT_TASK_ANIMAL_ATTACK_FENCE priority 8 frequency 1\r\n"
      "task_code UNIT_TASK_ANIMAL_SIT priority 1 frequency 1\r\n");
  game.scenario_number = 1;
  animal.choose_task();
  EXPECT_EQ(animal.task.code, 17);
  EXPECT_FALSE(animal.can_start_task(14));
  EXPECT_FALSE(animal.can_start_task(30));
  // The task is emptied, so that sitting does not count as running work in the checks that follow.
  animal.task.clear();
  // Scenario 2 does not bar death, as the last check shows, so the refusal in between comes from
  // the menu alone.
  game.scenario_number = 2;
  // Nor while the main menu runs its background zoo.
  main_menu.show();
  EXPECT_FALSE(animal.can_start_task(14));
  main_menu.hide();
  animal.choose_task();
  EXPECT_EQ(animal.task.code, 14);
}

TEST_F(AnimalTaskChoice, RunningWorkIsInterruptedOnlyByAStrictlyHigherPriority) {
  // can_start_task() weighs priorities, not frequencies, so rules of frequency 0 will do here.
  rules(
      "task_code UNIT_TASK_ANIMAL_SIT priority 4 frequency 0\r\n"
      "task_code UNIT_TASK_ANIMAL_CLEAN priority 4 frequency 0\r\n"
      "task_code UNIT_TASK_ANIMAL_ROLL priority 5 frequency 0\r\n"
      "task_code UNIT_TASK_ANIMAL_IDLE_STAND_LOOK_AROUND priority 1 frequency 0\r\n");
  // Looking around as a sub-task of sitting.
  animal.task.code = 29;
  animal.suspended[0].code = 17;
  animal.suspended[1].code = 25;  // left over from a resumed task
  animal.suspended_count = 1;
  EXPECT_FALSE(animal.can_start_task(20));
  EXPECT_TRUE(animal.can_start_task(25));
  EXPECT_FALSE(animal.can_start_task(17));  // its own task runs
  EXPECT_FALSE(animal.can_start_task(7));   // no rule for it
  EXPECT_FALSE(animal.can_start_task(0));   // no task at all
  animal.task.code = 0;
  animal.suspended[0].code = animal.suspended[1].code = 0;
  animal.suspended_count = 0;
  // Without any rules the priority test falls away, and only the kind of unit the task is for
  // still decides.
  task_res.release();
  EXPECT_TRUE(animal.can_start_task(7));  // without rules any animal task
  EXPECT_FALSE(animal.can_start_task(355));  // but not a person's
}

TEST_F(AnimalTaskChoice, CategoriesTestTheTemperamentAgainstADraw) {
  rules(
      "task_code UNIT_TASK_ANIMAL_SIT category ACTIVE&PLAYFUL\r\n"
      "task_code UNIT_TASK_ANIMAL_ROLL category INACTIVE&NOT_PLAYFUL\r\n");
  const AnimalTaskRuleList& list = *task_res.species_rules(1);
  // 100 passes whatever the draw and -1 fails it, so the outcome does not depend on chance. Both
  // halves of a category joined by & must hold.
  animal.activeness = animal.playfulness = 100;
  EXPECT_TRUE(animal.rule_allows(list.rule(1)));
  EXPECT_FALSE(animal.rule_allows(list.rule(2)));
  animal.activeness = animal.playfulness = -1;
  EXPECT_FALSE(animal.rule_allows(list.rule(1)));
  EXPECT_TRUE(animal.rule_allows(list.rule(2)));
}

TEST_F(AnimalTaskChoice, UnderWaterAndInsideAnItemRefuse) {
  rules("task_code UNIT_TASK_ANIMAL_SIT can_under_water 0 frequency 1\r\ntask_code UNIT_TASK_ANIMAL_ROLL frequency 1\r\n");
  const AnimalTaskRuleList& list = *task_res.species_rules(1);
  // Below the water only the rule with can_under_water 0 is refused; the second rule does not set
  // it and stays allowed.
  animal.y = -16.0f;
  EXPECT_FALSE(animal.rule_allows(list.rule(1)));
  EXPECT_TRUE(animal.rule_allows(list.rule(2)));
  animal.y = 0.0f;
  // Back at height 0, so the item alone explains why even the second rule is refused now.
  animal.inside_item = 3;
  EXPECT_FALSE(animal.rule_allows(list.rule(2)));
  EXPECT_FALSE(animal.can_start_task(25));
  animal.inside_item = 0;
}

}  // namespace
