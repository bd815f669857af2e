// The first career zoo as its text tells the player to keep it: two fenced
// exhibits with a pair of zebras and a pair of deer and a keeper. Without
// water the animals die of thirst within the first game month; with a water
// trough in each exhibit (on the exhibit panel's FUN tab, on offer from the
// start) and the keeper bringing their food, all four live through it.
#include <gtest/gtest.h>

#include <cstring>

#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/screens/win_lose_screen.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/scenario_suite.h"
#include "tests/support/zoo_player_moves.h"

namespace {

constexpr std::int16_t FIRST_CAREER_ZOO = 6;
constexpr int PEN_SIDE = 10;
// A game month at the fast speed, and a little more.
constexpr int PEN_MONTH_TICKS = 12000;

class FirstCareerZoo : public ScenarioSuiteTest {
 protected:
  static Zoo& zoo() { return *zoo_array.get(1); }
  // A square of fence with its door on the south side, and a trough inside when asked.
  static void exhibit(int x, int y, bool trough) {
    const int sides[4][4] = {{x, y, x + PEN_SIDE, y},
                             {x + PEN_SIDE, y, x + PEN_SIDE, y + PEN_SIDE},
                             {x, y + PEN_SIDE, x + PEN_SIDE, y + PEN_SIDE},
                             {x, y, x, y + PEN_SIDE}};
    for (const auto& s : sides) zoo_player::fence_line(zoo(), "FNC_P", s[0], s[1], s[2], s[3]);
    ASSERT_TRUE(zoo_player::place_item(zoo(), "FNC_D", x + PEN_SIDE / 2 - 1, y + PEN_SIDE));
    if (trough) ASSERT_TRUE(zoo_player::place_item(zoo(), "TROUGH", x + 2, y + 2));
  }
  // The scenario started, the two exhibits stocked, a keeper hired; the
  // animals alive after a game month at the fast speed.
  int alive_after_a_month(bool troughs) {
    player_profile.init();
    start_scenario(FIRST_CAREER_ZOO, 606);
    exhibit(44, 16, troughs);
    exhibit(58, 16, troughs);
    for (const char sex : {'M', 'F'}) {
      EXPECT_TRUE(zoo_player::adopt(zoo(), "PLNZEBRA", sex, 46, 20, 52, 24));
      EXPECT_TRUE(zoo_player::adopt(zoo(), "SIKADEER", sex, 60, 20, 66, 24));
    }
    EXPECT_TRUE(zoo_player::hire(zoo(), "ZOOKEEP", 50, 66));
    EXPECT_EQ(zoo().animal_count(), 4);
    sim.set_speed(HeadlessSim::FAST_SPEED);
    for (int i = 0; i < PEN_MONTH_TICKS; ++i) {
      sim.tick();
      if (win_lose_screen.is_open()) win_lose_screen.hide();
    }
    return zoo().animal_count();
  }
};

TEST_F(FirstCareerZoo, ItsAnimalsDieOfThirstWithoutATroughAndLiveWithOneAndAKeeper) {
  const Scenario* scenario = scenario_res.find_number(FIRST_CAREER_ZOO);
  ASSERT_NE(scenario, nullptr);
  const auto trough = static_cast<std::int16_t>(item_res.find("TROUGH"));
  ASSERT_GT(trough, 0);
  EXPECT_EQ(scenario->item_availability(trough), AVAILABLE_AT_ONCE);
  EXPECT_STREQ(item_res.kind_info(item_res[trough].kind).interface_category, "EEOBJ") << "the FUN tab";
  EXPECT_NE(scenario->detail.find("water trough"), std::string::npos) << "the text tells the player";

  EXPECT_EQ(alive_after_a_month(false), 0) << "without water";
  EXPECT_EQ(alive_after_a_month(true), 4) << "a trough in each exhibit and a keeper";
}

}  // namespace
