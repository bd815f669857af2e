// The player character: its skills grow with the career, it starts in a
// scenario at full heart for no salary, and nothing it does trains it.
#include "game/people/unit_player_character.h"

#include <gtest/gtest.h>

#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

constexpr std::int16_t PLAYER_CHARACTER = 11, ZOO_KEEPER = 2;

TEST(PlayerCharacter, SkillsGrowWithTheShareOfScenariosRecorded) {
  // A skill climbs from its base towards 100 by the recorded share: base 20 with 5 of 10 gives 20
  // + 80 x 0.5 = 60. The last two cases are the limits: with no scenarios the base stays, and 30
  // results of 10 stop at 100.
  struct Case {
    float base;
    std::int32_t results, scenarios;
    float skill;
  } cases[] = {{20, 10, 10, 100}, {20, 0, 10, 20}, {20, 5, 10, 60}, {20, 4, 0, 20}, {50, 30, 10, 100}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(UnitPlayerCharacter::career_skill(c.base, c.results, c.scenarios), c.skill)
        << c.results << " of " << c.scenarios;
}

class PlayerCharacterInZoo : public ZooEditFixture {
 protected:
  void SetUp() override { make_zoo(8, {}); }
  // The scenario number is global, so it goes back to 0 here; otherwise a later test would still
  // find itself in scenario 7.
  void TearDown() override {
    game.scenario_number = 0;
    ZooEditFixture::TearDown();
  }
  // Both staff types used below answer to as_zoo_keeper(), so one helper can hand out the player
  // character and a plain keeper.
  UnitZooKeeper& person(std::int16_t type) {
    Unit* u = zoo->add_staff(3, 3, 'F', type, nullptr);
    EXPECT_NE(u, nullptr);
    return *u->as_zoo_keeper();
  }
};

TEST_F(PlayerCharacterInZoo, InAScenarioItStartsFromTheCareerAtFullHeartForNoSalary) {
  game.scenario_number = 7;
  player_profile.init();
  player_profile.set_name("Ada");
  player_profile.attributes[0] = 30.0f;
  player_profile.attributes[3] = 40.0f;
  UnitZooKeeper& me = person(PLAYER_CHARACTER);
  ASSERT_NE(me.as_player_character(), nullptr);
  EXPECT_FLOAT_EQ(me.subdue, 30.0f) << "no scenario table: the base skills as they are";
  EXPECT_FLOAT_EQ(me.curing, 40.0f);
  EXPECT_FLOAT_EQ(me.morale, 100.0f);
  EXPECT_FLOAT_EQ(me.target_morale, 100.0f);
  EXPECT_FLOAT_EQ(me.diligence, 100.0f);
  EXPECT_FLOAT_EQ(me.salary, 0.0f);
  EXPECT_EQ(me.country, 3);
  EXPECT_STREQ(me.display_name(), "Ada");
  // Releasing and starting the profile again drops the name and skills set above, which would
  // otherwise reach the next test.
  player_profile.release();
  player_profile.init();
}

TEST_F(PlayerCharacterInZoo, FeedingTrainsAKeeperButNeverThePlayerCharacter) {
  unit_constants.worker.wsupazfd = 5.0f;
  game.scenario_number = 7;
  UnitZooKeeper& me = person(PLAYER_CHARACTER);
  UnitZooKeeper& keeper = person(ZOO_KEEPER);
  // Equal starting skills and the same two jobs leave the staff type as the one difference between
  // the results.
  me.feeding = keeper.feeding = 50.0f;
  for (UnitZooKeeper* k : {&me, &keeper}) {
    k->place_food(0);
    k->fill_food_container(0);
  }
  EXPECT_FLOAT_EQ(me.feeding, 50.0f);
  EXPECT_GT(keeper.feeding, 50.0f);
}

}  // namespace
