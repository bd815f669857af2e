// The [TASK] levels and rate factors, and the need rates the species table
// derives with them.
#include "game/units/task_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/game_play_res.h"
#include "game/data/math_expression_advice.h"
#include "game/data/species_res.h"

namespace {

// Checks that task levels and rate factors from a settings text reach their globals and the code
// that uses them. The fixture parses the text into game_play_res, and load_task_settings then
// fills the globals, so the parse has to come first. Species scripts take the factors through
// SpeciesSettings, while advice texts pick up the levels as they compile.
TEST(TaskLevels, LevelsTwoAndThreeLieThirdsOfTheWayTo100) {
  const struct {
    float level1, level2, level3;
  } cases[] = {{40, 60, 80}, {70, 80, 90}, {100, 100, 100}, {130, 120, 110}};
  // Each step is a third of the distance from level1 to 100: from 40 it is 20, giving 60 and 80.
  // Above 100 the steps run downwards, so 130 gives 120 and 110.
  for (const auto& c : cases) {
    float level2 = 0, level3 = 0;
    derive_need_levels(c.level1, level2, level3);
    EXPECT_FLOAT_EQ(level2, c.level2) << c.level1;
    EXPECT_FLOAT_EQ(level3, c.level3) << c.level1;
  }
}

class TaskSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string text =
        "{TASK}\r\n[DRINK]40\r\n[EAT]130\r\n[OR_C]50\r\n[SLEEP]60\r\n[MATING]x\r\n"
        "[VDRINK]41\r\n[VDRINK2]61\r\n[VDRINK3]81\r\n[VEAT]42\r\n[VEAT2]62\r\n[VEAT3]82\r\n"
        "[VPEE]43\r\n[VPEE2]63\r\n[VPEE3]83\r\n[VREST]44\r\n[VREST2]64\r\n[VREST3]84\r\n"
        "[IncThirs]1\r\n[IncHungr]1\r\n[IncSleep]1\r\n[DecSleep]1\r\n[IncMate]2\r\n"
        "{UANIMAL}\r\n[MINGROWT]12\r\n[MAXGROWT]300\r\n[MINMXAGE]12\r\n[MAXMXAGE]150\r\n"
        "[SHORTLE]10\r\n[MIDLE]20\r\n[LONGLE]30\r\n";
    ASSERT_TRUE(game_play_res.parse(text.data(), text.size())) << game_play_res.error();
    load_task_settings();
  }
  void TearDown() override { game_play_res.release(); }
};

TEST_F(TaskSettings, EveryKeyReachesItsGlobal) {
  EXPECT_FLOAT_EQ(task_start_drink_level, 40);
  EXPECT_FLOAT_EQ(task_start_drink_level2, 60);
  EXPECT_FLOAT_EQ(task_start_drink_level3, 80);
  EXPECT_FLOAT_EQ(task_start_eat_level, 130);
  EXPECT_FLOAT_EQ(task_start_eat_level2, 120);
  EXPECT_FLOAT_EQ(task_start_eat_level3, 110);
  EXPECT_FLOAT_EQ(task_start_or_c_level, 50);
  EXPECT_FLOAT_EQ(task_start_sleep_level, 60);
  EXPECT_FLOAT_EQ(task_start_mate_level, 0);  // no number
  // Visitor levels come from their own keys and are not derived: thirds from 41 would give about
  // 80.33 here, not 81.
  EXPECT_FLOAT_EQ(visitor_task_start_drink_level3, 81);
  EXPECT_FLOAT_EQ(visitor_task_start_eat_level, 42);
  EXPECT_FLOAT_EQ(visitor_task_start_goto_restroom_level2, 63);
  EXPECT_FLOAT_EQ(visitor_task_start_rest_level3, 84);
  EXPECT_FLOAT_EQ(mating_rate_factor, 2);
}

TEST_F(TaskSettings, TheSpeciesRatesUseTheFactors) {
  Subspecies s{};
  const char script[] = "FED_PER_DAY 3\r\nSLEEP_HOURS_PER_DAY 8\r\nMATING_PER_DAY 1\r\n";
  // The length leaves out the terminating null of the array.
  SpeciesRes::read_script(s, script, sizeof script - 1, SpeciesSettings::from_game_play());
  EXPECT_NEAR(s.feeding_rate, 0.208333f, 1e-6);  // 0 to 100 in 480 minutes
  // Eight hours of sleep leave 960 waking minutes, and 100 / 960 = 0.104167. The loss runs over
  // the 480 minutes asleep, 100 / 480 = 0.208333.
  EXPECT_NEAR(s.sleep_gain_rate, 0.104167f, 1e-6);
  EXPECT_NEAR(s.sleep_loss_rate, 0.208333f, 1e-6);
  // One mating a day is 100 over 1440 minutes, doubled by the [IncMate] factor of 2.
  EXPECT_NEAR(s.mating_rate, 2 * 100.0f / 1440.0f, 1e-6);
}

TEST_F(TaskSettings, AdviceTextsReadTheLevelsWhenTheyCompile) {
  MathExpressionAdvice advice;
  ASSERT_TRUE(advice.compile("TASK_START_EAT_LEVEL3 + VISITOR_TASK_START_REST_LEVEL2"));
  // Changing the global after compiling must not alter the result, which still uses the 110
  // derived from [EAT]130.
  task_start_eat_level3 = 0;
  EXPECT_FLOAT_EQ(advice.evaluate(), 110 + 64);
}

}  // namespace
