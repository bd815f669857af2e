#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/animals/health_states.h"
#include "game/data/math_expression_advice.h"
#include "game/data/math_expression_opinion.h"
#include "game/data/math_expression_respond.h"
#include "game/data/math_expression_scenario.h"
#include "game/data/math_expression_task.h"
#include "game/flow/calendar.h"

namespace {

enum class Variant { task, scenario, opinion, respond, advice };

std::unique_ptr<MathExpression> make(Variant variant) {
  switch (variant) {
    case Variant::task:
      return std::make_unique<MathExpressionTask>();
    case Variant::scenario:
      return std::make_unique<MathExpressionScenario>();
    case Variant::opinion:
      return std::make_unique<MathExpressionOpinion>();
    case Variant::respond:
      return std::make_unique<MathExpressionRespond>();
    case Variant::advice:
      break;
  }
  return std::make_unique<MathExpressionAdvice>();
}

// "info.game_minute" reads the game's calendar, which a test run before in
// the same process may have left at another hour: a fresh one while a test
// runs, the old one put back after.
struct FreshCalendar {
  Calendar saved = calendar;
  FreshCalendar() { calendar = Calendar{}; }
  ~FreshCalendar() { calendar = saved; }
};

struct WordCase {
  Variant variant;
  const char* text;
  int code;     // of the first node; 0 for a constant
  float value;  // evaluated with no context bound
  bool known;   // false: an unknown name, read as 0
};

}  // namespace

TEST(ExpressionVariants, ResolveTheirNamesAndConstants) {
  const FreshCalendar fresh_calendar;
  const WordCase cases[] = {
      {Variant::task, "info.game_minute", 2, 0, true},  // "." does not split a word
      {Variant::task, "age", 43, 0, true},
      {Variant::task, "AGE", 0, 0, false},  // variables match with their case
      {Variant::task, "if_else", 81, 0, true},
      {Variant::task, "COND_DEFAULT", 0, 0, true},
      {Variant::task, "cond_sit", 0, 26, true},  // constants match without case
      {Variant::task, "HEALTH_good", 0, 2, true},
      {Variant::task, "LIVE_INSIDE_SHELTER_REASON_RAIN_OR_SNOW", 0, -1, true},
      {Variant::task, "unit_task_rts_move", 0, 383, true},  // a task name is its code
      {Variant::task, "if_else(2, 5, 7)", 81, 5, true},
      {Variant::task, "if_else(0, 5, 7)", 81, 7, true},
      {Variant::task, "if_else(1, 5)", 81, 0, true},  // a function with too few arguments
      {Variant::task, "random_range(4, 4)", 79, 4, true},
      {Variant::task, "fmodf(7, 3)", 80, 1, true},
      {Variant::task, "fmodf(7, 0)", 80, 0, true},  // no remainder by 0
      {Variant::advice, "COND_DEFAULT", 0, 0, false},
      {Variant::advice, "COND_SIT", 0, 26, true},
      {Variant::advice, "HEALTH_DEATH", 0, 5, true},
      {Variant::advice, "LIVE_INSIDE_SHELTER_REASON_RAIN_OR_SNOW", 0, 0, false},
      {Variant::advice, "fmodf", 43, 0, true},
      {Variant::advice, "fmodf(9, 4)", 43, 1, true},
      {Variant::advice, "is_groundskeeper", 42, 0, true},
      {Variant::respond, "other", 3, 0, true},
      {Variant::respond, "abs(0 - 3)", 4, 3, true},
      {Variant::respond, "is_on_same_tree", 22, 0, true},
      {Variant::respond, "COND_SIT", 0, 0, false},
      {Variant::respond, "UNIT_TASK_CHASED", 0, 377, true},
      {Variant::scenario, "min_comfort_of_animals", 59, 0, true},
      {Variant::scenario, "photo_1_polar_bear_standing_and_looking_around", 0, 2048, true},
      {Variant::scenario, "GENDER_MALE", 0, 77, true},
      {Variant::scenario, "gender_male", 0, 0, false},  // the family prefixes keep their case
      {Variant::scenario, "RESEARCH_ITEM", 0, 4, true},
      {Variant::scenario, "HEALTH_SICK", 0, 3, true},
      {Variant::opinion, "ZOO_AREA", 45, 0, true},
      {Variant::opinion, "HEALTH_SICK", 0, 0, false},
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<MathExpression> expression = make(c.variant);
    ASSERT_TRUE(expression->compile(c.text)) << expression->compile_message();
    const ExpressionNode* first = expression->node(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, c.code != 0 ? NODE_CODE : NODE_CONSTANT);
    if (c.code != 0) {
      EXPECT_EQ(first->code(), c.code);
    }
    EXPECT_FLOAT_EQ(expression->evaluate(), c.value);
    EXPECT_EQ(expression->compile_message().empty(), c.known) << expression->compile_message();
  }
}

TEST(ExpressionVariants, EvaluateForBindsTheContext) {
  MathExpressionRespond respond;
  ASSERT_TRUE(respond.compile("abs(1 - 4) == 3 && 1 < 2"));
  EXPECT_FLOAT_EQ(respond.evaluate_for(nullptr, nullptr), 1);
  MathExpressionScenario scenario;
  ASSERT_TRUE(scenario.compile("GENDER_FEMALE"));
  EXPECT_FLOAT_EQ(scenario.evaluate_for(1), 70);
  EXPECT_EQ(scenario.mode, 1);
  EXPECT_EQ(health_state_from_name("health_very_sick"), 4);
  EXPECT_EQ(health_state_from_name("HEALTH"), 0);
  EXPECT_STREQ(health_state_name(5), "HEALTH_DEATH");
  EXPECT_EQ(health_state_name(6), nullptr);
}

// A script's arguments are player data: 0/0, huge and negative numbers reach
// the ids and counts the scenario functions look up, and give nothing.
TEST(ExpressionVariants, ScenarioArgumentsOutOfRangeGiveNothing) {
  for (const char* text : {"animal_born_count(0 / 0)", "animal_sold_count(1e30, 0 / 0)", "has_photo(0 - 1e30)",
                           "animal_count(0 / 0, 1e30)", "animal_sold_price(0 - 1e30)"}) {
    MathExpressionScenario scenario;
    ASSERT_TRUE(scenario.compile(text)) << text << ": " << scenario.compile_message();
    EXPECT_FLOAT_EQ(scenario.evaluate_for(0), 0) << text;
  }
}
