// The task variables' values: the clock and the season, the [TASK] levels,
// the unit and the animal, and the functions with arguments.
#include "game/data/math_expression_task.h"

#include <gtest/gtest.h>

#include <string>

#include "game/people/unit_visitor.h"
#include "game/animals/unit_animal.h"
#include "game/flow/calendar.h"
#include "game/units/task_settings.h"
#include "game/units/unit_array.h"
#include "tests/support/road_blocks.h"
#include "tests/support/unit_map.h"

namespace {

// Compiles and reads a text in one go, and fails on any compile message, so a name that is not
// known cannot pass as a 0. The unit may be null for rows that need none.
float value_of(const char* text, Unit* unit) {
  MathExpressionTask e;
  EXPECT_TRUE(e.compile(text)) << text;
  EXPECT_EQ(e.compile_message(), "") << text;
  return e.evaluate_for(unit);
}

TEST(TaskVariables, NightIsStrictlyAfter20AndBefore2) {
  const struct {
    float minutes;
    float night;
  } cases[] = {{1200, 0}, {1201, 1}, {119, 1}, {120, 0}};
  // Both ends are left out: minute 1200 is 20:00 and still day, 1201 is night, 119 is night and
  // minute 120, 2:00, is day again.
  for (const auto& c : cases) {
    calendar.minutes = c.minutes;
    EXPECT_EQ(value_of("is_night", nullptr), c.night) << c.minutes;
    EXPECT_EQ(value_of("info.game_minute", nullptr), c.minutes);
  }
  calendar.minutes = 100;
  // The clock has passed midnight since minute 1400, so a day of 1440 minutes is added: 100 - 1400
  // + 1440 gives 140 minutes.
  EXPECT_EQ(value_of("info_duration(1400)", nullptr), 100 - 1400 + 1440);
  calendar.season = 2;
  // The factor 2 tells the two seasons apart: autumn alone gives 1, winter alone would give 2 and
  // both together 3.
  EXPECT_EQ(value_of("SEASON_AUTUMN + 2 * SEASON_WINTER", nullptr), 1);
  // The calendar is shared by the tests, so its fields are set back to 0.
  calendar.minutes = 0;
  calendar.season = 0;
}

TEST(TaskVariables, LevelsAreReadWhenEvaluated) {
  MathExpressionTask e;
  ASSERT_TRUE(e.compile("TASK_START_SLEEP_LEVEL + TASK_START_OR_C_LEVEL"));
  // The levels are globals changed only after compile, so a sum of 65 shows that the compiled text
  // did not keep the old numbers. They are put back at the end for later tests.
  const float sleep = task_start_sleep_level, or_c = task_start_or_c_level;
  task_start_sleep_level = 60;
  task_start_or_c_level = 5;
  EXPECT_EQ(e.evaluate_for(nullptr), 65);
  task_start_sleep_level = sleep;
  task_start_or_c_level = or_c;
}

TEST(TaskVariables, AnAnimalAnswersItsOwnValues) {
  UnitAnimal animal;
  animal.hungry_level = 30;
  animal.thirsty_level = 70;
  animal.health = 3;
  animal.is_adult = 0;
  animal.sex_letter = 'F';
  animal.stamina = 45;
  const std::int16_t id = unit_array.add(&animal);
  ASSERT_NE(id, 0);
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"hungry_level + thirsty_level", 100}, {"health == HEALTH_SICK", 1}, {"is_healthy", 0},
      {"is_adult", 0},                       {"is_female", 1},            {"stamina", 45},
      {"this", static_cast<float>(id)},      {"natural_call_level", 0},   {"gorilla_riding_adult", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(value_of(c.text, &animal), c.value) << c.text;
  // No unit is passed, so the 70 must come from looking up the id. Id 0 stands for no unit and
  // adds 0.
  const std::string by_id = "thirsty_level(" + std::to_string(id) + ") + hungry_level(0)";
  EXPECT_EQ(value_of(by_id.c_str(), nullptr), 70);
  // Empties the array while the animal, a local of this test, still exists.
  unit_array.release_all();
}

// A visitor's own rows, the rows of the wrong kind (0) and the functions.
TEST(TaskVariables, AVisitorAnswersItsNeedsAndOtherKindsGiveZero) {
  UnitVisitor visitor;
  visitor.hungry_level = 10;
  visitor.thirsty_level = 80;
  visitor.natural_call_level = 30;
  visitor.tired_level = 50;
  visitor.visiting_desire = 40;
  visitor.shopping_desire = 20;
  visitor.exp_point = 12;
  visitor.visitor_flags = UnitVisitor::FLAG_HAS_LITTER;
  UnitAnimal animal;
  animal.hungry_level = 25;
  // The largest need is the thirst of 80, and the total is 10 + 80 + 30 + 50 = 170, with both
  // desires left out. The animal has a hunger of 25, yet max_needs_level gives 0 for it because
  // that row belongs to visitors. For if_else every number but 0 tried here is true, 0.5 included,
  // and random_range with equal ends has a single possible answer.
  const struct {
    const char* text;
    Unit* unit;
    float value;
  } cases[] = {
      {"max_needs_level", &visitor, 80},    {"total_needs_level", &visitor, 170},
      {"hungry_level", &visitor, 10},       {"thirsty_level", &visitor, 80},
      {"natural_call_level", &visitor, 30}, {"tired_level", &visitor, 50},
      {"visiting_desire", &visitor, 40},    {"shopping_desire", &visitor, 20},
      {"exp_point", &visitor, 12},          {"visitor_has_litter", &visitor, 1},
      {"visitor_has_umbrella", &visitor, 0}, {"mating_desire", &visitor, 0},
      {"hungry_level", &animal, 25},        {"max_needs_level", &animal, 0},
      {"exp_point", &animal, 0},            {"if_else(3, 5, 7)", nullptr, 5},
      {"if_else(0, 5, 7)", nullptr, 7},     {"if_else(0.5, 5, 7)", nullptr, 5},
      {"random_range(4, 4)", nullptr, 4},   {"fmodf(7, 4)", nullptr, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(value_of(c.text, c.unit), c.value) << c.text;
}

class TaskPlace : public UnitMap {};

// A two-cell footprint: on the road only when both columns and rows are,
// in the water only when its highest corner lies below -16.
TEST_F(TaskPlace, AFootprintPartlyOnRoadOrPartlyDeepIsNeither) {
  lay_block(*zoo, 1, 1);  // cells 4 to 7
  // Two cells wide from column 3, this unit covers columns 3 and 4, and only 4 is on the block.
  // The other one covers 4 and 5.
  BareUnit& half = add_unit(3, 4, 2);
  BareUnit& unit = add_unit(4, 4, 2);
  EXPECT_EQ(value_of("is_on_road", &half), 0) << "column 3 off the road";
  EXPECT_EQ(value_of("is_on_road", &unit), 1);
  // Corners 4 to 6 both ways are the nine corners of the two-by-two footprint at 4, 4; all have to
  // be sunk before the unit counts as in the water.
  for (int z = 4; z <= 6; ++z)
    for (int x = 4; x <= 6; ++x) zoo->corner(x, z)->z = -20.0f;
  EXPECT_EQ(value_of("is_in_water", &unit), 1);
  // Exactly -16 is not below -16, so this one corner is enough to take the unit out of the water.
  zoo->corner(6, 6)->z = -16.0f;
  EXPECT_EQ(value_of("is_in_water", &unit), 0) << "one corner at -16";
}

}  // namespace
