// The camel's and the cheetah's weather reactions and tasks.
#include <gtest/gtest.h>

#include "game/animals/species/unit_camel.h"
#include "game/animals/species/unit_cheetah.h"
#include "tests/game/animals/species/small_species_fixture.h"

namespace {

// Places camels and cheetahs on tiles, starts a task or sends an event, moves the task on by hand
// and then checks its step, the queued order and the result. SetUp runs the base fixture first and
// then defines the order names that the tests look for in the queue. A task begun with
// run_under_report leaves its outcome in report->results, a list that grows as further tasks
// finish in the same test.
class CamelCheetah : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_FEED_CHILD", "ORDER_DRINK_MILK", "ORDER_CHEETAH_PLAY_SCRAT_PO", "ORDER_CAMEL_STAND_LOOK_AROUND",
                   "ORDER_CAMEL_PLAY_SWINGING_LOG"});
  }
};

TEST_F(CamelCheetah, SnowLaysACamelDownAndSendsACheetahToShelterOnlyWhenAllowed) {
  UnitCamel& camel = animal<UnitCamel>(4, 4);
  UnitCheetah& cheetah = animal<UnitCheetah>(8, 8);
  // With sitting the one task allowed, neither reaction can start: the events return 0 and both
  // animals stay idle, so the same two can serve again below.
  allow_only(UNIT_TASK_ANIMAL_SIT);
  EXPECT_EQ(event(camel, GO_EVENT_START_SNOW), 0);
  EXPECT_EQ(event(cheetah, GO_EVENT_START_SNOW), 0);
  EXPECT_EQ(camel.task.code, 0);
  EXPECT_EQ(cheetah.task.code, 0);
  task_res.release();  // no rules: every task may start
  EXPECT_EQ(event(camel, GO_EVENT_START_SNOW), 1);
  EXPECT_EQ(camel.task.code, UNIT_TASK_CAMEL_LIE_DOWN);
  EXPECT_EQ(event(cheetah, GO_EVENT_START_SNOW), 1);
  EXPECT_EQ(cheetah.task.code, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER);
  EXPECT_EQ(cheetah.task.argument, SHELTER_WHILE_RAIN_OR_SNOW);
  // Lightning is the base handler's.
  UnitCamel& other = animal<UnitCamel>(10, 4);
  // The rules are already released here, so this 0 does not come from a forbidden task.
  EXPECT_EQ(event(other, GO_EVENT_LIGHTNING), 0);
  EXPECT_EQ(other.task.code, 0);
}

TEST_F(CamelCheetah, TheCatRockOutsideACageFinishesAtOnceWithFailureThePostTaskWithSuccess) {
  UnitCheetah& c = animal<UnitCheetah>(18, 18);
  ASSERT_EQ(c.cage(), nullptr);
  run_under_report(c, UNIT_TASK_CHEETAH_LIE_ON_CAT_ROCK, 0);
  tick(c);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0}));
  run_under_report(c, UNIT_TASK_CHEETAH_PLAY_WITH_SCRATCHING_POST, 0);
  run_task(c, 10);
  // The first 0 is still the cat rock's; the post task adds the 1, though this cheetah has no cage
  // either.
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0, 1}));
}

TEST_F(CamelCheetah, APostOfTheCageIsUsedAndItsPointGivenBack) {
  const std::int16_t post = listed_type(140, 20);
  add_point(post, 1, "USE_SCRATCHP_LEOPARD", 0, 1);
  Item& in_cage = place(post, 6, 6);
  place(post, 18, 18);  // outside
  UnitCheetah& c = animal<UnitCheetah>(4, 4);
  run_under_report(c, UNIT_TASK_CHEETAH_PLAY_WITH_SCRATCHING_POST, 3);
  tick(c);
  tick(c);
  ASSERT_EQ(queued(c), "ORDER_CHEETAH_PLAY_SCRAT_PO");
  EXPECT_EQ(c.orders[0].run.item, in_cage.item_id);
  EXPECT_EQ(queued_parameter(c), 3);
  // The point stays taken while the order is pending and is released once the task has ended, so
  // the count goes from 1 to 0.
  EXPECT_EQ(c.use_point_count, 1);
  order_done(c, 1);
  run_task(c, 10);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
  EXPECT_EQ(c.use_point_count, 0);
}

TEST_F(CamelCheetah, ACubBelowHunger10DrinksWithZeroAndIsFedAfterward) {
  UnitCheetah& mother = animal<UnitCheetah>(4, 4, 'F');
  UnitCheetah& cub = animal<UnitCheetah>(6, 4);
  cub.is_adult = 0;
  cub.hungry_level = 9.0f;
  cub.thirsty_level = 50.0f;
  mother.partner_id = cub.id;
  cub.partner_id = mother.id;
  mother.start_task(UNIT_TASK_CHEETAH_FEED_CHILD, 0);
  cub.start_task(UNIT_TASK_CHEETAH_DRINK_MILK, 0);
  // Both at their act steps, as after the walk into position.
  mother.task.step = 258;
  cub.task.step = 262;
  // The mother's step alone queues both orders; the cub is not processed here.
  mother.process_task();
  ASSERT_EQ(queued(mother), "ORDER_FEED_CHILD");
  EXPECT_EQ(queued_parameter(mother), 0);
  ASSERT_EQ(queued(cub), "ORDER_DRINK_MILK");
  // Hunger 9 holds no full ten, so the count is 0, and the thirst of 50 does not raise it.
  EXPECT_EQ(queued_parameter(cub), 0);
  order_done(cub, 1);
  // A successful drink clears both needs completely, even with a count of 0.
  EXPECT_EQ(cub.hungry_level, 0.0f);
  EXPECT_EQ(cub.thirsty_level, 0.0f);
  EXPECT_TRUE(cub.animal_flags & UnitAnimal::FLAG_HAS_EAT);
  // A cub whose mother has gone fails its waiting step.
  cub.start_task(UNIT_TASK_CHEETAH_BEING_LICKED, 0);
  cub.partner_id = 0;
  tick(cub);
  tick(cub);
  EXPECT_EQ(cub.task.step, 271);
}

TEST_F(CamelCheetah, TheCamelsLookAroundFinishesWithItsOrdersResult) {
  UnitCamel& c = animal<UnitCamel>(4, 4);
  run_under_report(c, UNIT_TASK_CAMEL_LOOK_AROUND, 2);
  tick(c);
  ASSERT_EQ(queued(c), "ORDER_CAMEL_STAND_LOOK_AROUND");
  // The order is ended as failed, and the task must pass this 0 on instead of reporting success.
  order_done(c, 0);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0}));
}

TEST_F(CamelCheetah, ACamelOutsideEveryCageFindsASwingingLogInItsOwnArea) {
  const std::int16_t log = listed_type(142, 20);
  add_point(log, 1, "USE_SWINGLOG_CAMEL", 0, 1);
  place(log, 4, 4);  // in the cage: another area
  Item& outside = place(log, 20, 4);
  UnitCamel& c = animal<UnitCamel>(18, 18);
  run_under_report(c, UNIT_TASK_CAMEL_PLAY_WITH_SWINGING_LOG, 0);
  tick(c);
  tick(c);
  ASSERT_EQ(queued(c), "ORDER_CAMEL_PLAY_SWINGING_LOG");
  EXPECT_EQ(c.orders[0].run.item, outside.item_id);
}

}  // namespace
