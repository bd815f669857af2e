// The tiger: its task registry, lying down on dry ground, suckling, and the
// play fight of two tigers with a partner that leaves or a walk that fails.
#include <gtest/gtest.h>

#include <functional>

#include "game/animals/species/unit_lion.h"
#include "game/animals/species/unit_tiger.h"
#include "tests/game/animals/species/small_species_fixture.h"
#include "tests/game/animals/species/species_registry_check.h"

namespace {

class Tiger : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_FEED_CHILD", "ORDER_DRINK_MILK", "ORDER_TIGER_PLAY_WITH_OTHER1",
                   "ORDER_TIGER_PLAY_WITH_OTHER2"});
  }
  static void pair(Unit& a, Unit& b) {
    a.partner_id = b.id;
    b.partner_id = a.id;
  }
  // Both tigers play, each the other's partner, at `step`; `a` under the report.
  void play(UnitTiger& a, UnitTiger& b, std::int32_t step) {
    run_under_report(a, UNIT_TASK_TIGER_PLAY_WITH_OTHER, 0);
    b.start_task(UNIT_TASK_TIGER_PLAY_WITH_OTHER, 0);
    pair(a, b);
    a.task.step = b.task.step = step;
  }
};

TEST_F(Tiger, FourKindsEachRegisteredOnceOverTheStepCodes943To955) {
  const SpeciesTaskRow rows[] = {
      {290, "UNIT_TASK_TIGER_LIE_DOWN", 943, 943},
      {291, "UNIT_TASK_TIGER_FEED_CHILD", 944, 947},
      {292, "UNIT_TASK_TIGER_DRINK_MILK", 948, 951},
      {293, "UNIT_TASK_TIGER_PLAY_WITH_OTHER", 952, 955},
  };
  expect_species_tasks_registered(rows, animal<UnitTiger>(4, 4), animal<UnitLion>(8, 8), TIGER_FIRST_STEP,
                                  TIGER_LAST_STEP);
}

// Lying down needs every corner under it strictly above -16.
TEST_F(Tiger, AtExactlyMinus16ItDoesNotLieDown) {
  struct Case {
    float height;
    bool lies;
  };
  UnitTiger& t = animal<UnitTiger>(4, 4);
  for (const Case c : {Case{-16.0f, false}, Case{-15.5f, true}, Case{-40.0f, false}}) {
    zoo->corner(4, 5)->z = c.height;
    run_under_report(t, UNIT_TASK_TIGER_LIE_DOWN, 6);
    t.process_task();
    if (c.lies) {
      ASSERT_EQ(head_order(t), "UNIT_ORDER_TIGER_LIE_DOWN") << c.height;
      EXPECT_EQ(t.orders[0].built_in.parameter, 6);
      order_done(t, 1);  // the order's result is the task's
    } else {
      EXPECT_EQ(t.order_count, 0) << c.height;
    }
    EXPECT_EQ(report->results.back(), c.lies ? 1 : 0) << c.height;
    EXPECT_EQ(t.task.code, REPORT_CODE);
  }
  zoo->corner(4, 5)->z = 0.0f;
}

// A successful drink leaves the cub neither hungry nor thirsty, and fed.
TEST_F(Tiger, TheCubDrinksATenthOfItsHungerAndIsFed) {
  UnitTiger& mother = animal<UnitTiger>(4, 4, 'F');
  UnitTiger& cub = animal<UnitTiger>(6, 4);
  cub.is_adult = 0;
  cub.hungry_level = 38.0f;
  cub.thirsty_level = 20.0f;
  pair(mother, cub);
  mother.start_task(UNIT_TASK_TIGER_FEED_CHILD, 0);
  cub.start_task(UNIT_TASK_TIGER_DRINK_MILK, 0);
  mother.task.step = 946;
  cub.task.step = 949;
  mother.process_task();
  EXPECT_EQ(mother.order_count, 0) << "waits for the cub's drinking step";
  cub.task.step = 950;
  mother.process_task();
  ASSERT_EQ(queued(mother), "ORDER_FEED_CHILD");
  EXPECT_EQ(queued_parameter(mother), 3);
  ASSERT_EQ(queued(cub), "ORDER_DRINK_MILK");
  EXPECT_EQ(cub.orders[0].run.parameter2, mother.id);
  order_done(cub, 1);
  EXPECT_EQ(cub.hungry_level, 0.0f);
  EXPECT_EQ(cub.thirsty_level, 0.0f);
  EXPECT_TRUE(cub.animal_flags & UnitAnimal::FLAG_HAS_EAT);
  EXPECT_EQ(cub.task.step, 951);
  mother.end_all_tasks();
  cub.end_all_tasks();
}

// A partner that stops naming it (or runs another task) ends the play at
// once with failure, before the meeting and before the orders alike.
TEST_F(Tiger, APartnerThatLeavesEndsThePlayAtOnceWithFailure) {
  UnitTiger& a = animal<UnitTiger>(4, 4);
  UnitTiger& b = animal<UnitTiger>(6, 4, 'F');
  UnitTiger& c = animal<UnitTiger>(8, 8);
  const std::function<void()> leaves[] = {
      [&] { b.partner_id = c.id; },
      [&] { b.partner_id = 0; },
      [&] {
        b.start_task(UNIT_TASK_TIGER_LIE_DOWN, 0);
        b.partner_id = a.id;
      },
  };
  for (const std::int32_t step : {STEP_TIGER_PLAY_JOIN, STEP_TIGER_PLAY_ORDERS}) {
    for (const auto& leave : leaves) {
      play(a, b, step);
      b.task.step = STEP_TIGER_PLAY_START;
      a.process_task();
      EXPECT_EQ(a.task.step, step) << "waits for its partner";
      leave();
      a.process_task();
      EXPECT_EQ(a.order_count, 0);
      EXPECT_EQ(a.task.code, REPORT_CODE) << "finished at once";
      EXPECT_EQ(report->results.back(), 0) << step;
      b.end_all_tasks();
    }
  }
}

// Both at the meeting step: the first walks the two together; a walk that
// fails passes the play to its last step, which ends with success.
TEST_F(Tiger, AFailedWalkTogetherEndsThePlayWithSuccess) {
  UnitTiger& a = animal<UnitTiger>(4, 4);
  UnitTiger& b = animal<UnitTiger>(7, 4, 'F');
  play(a, b, STEP_TIGER_PLAY_JOIN);
  a.process_task();
  ASSERT_EQ(a.suspended_count, 2) << "the report, then the play under the walk";
  EXPECT_EQ(b.suspended_count, 1);
  EXPECT_EQ(a.pair_dx, 1);
  EXPECT_EQ(a.pair_dz, 0);
  a.finish_task(0);
  ASSERT_EQ(a.task.code, UNIT_TASK_TIGER_PLAY_WITH_OTHER);
  EXPECT_EQ(a.task.step, STEP_TIGER_PLAY_DONE);
  a.process_task();
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
  b.end_all_tasks();
}

// The two play orders are one of each, and which tiger plays which is a
// fair coin; each names the other.
TEST_F(Tiger, ThePlayOrdersAreOneOfEachByAFairCoin) {
  UnitTiger& a = animal<UnitTiger>(4, 4);
  UnitTiger& b = animal<UnitTiger>(6, 4, 'F');
  int firsts = 0;
  for (int i = 0; i < 200; ++i) {
    play(a, b, STEP_TIGER_PLAY_ORDERS);
    a.process_task();
    const std::string own = queued(a), other = queued(b);
    ASSERT_NE(own, other);
    EXPECT_TRUE(own == "ORDER_TIGER_PLAY_WITH_OTHER1" || own == "ORDER_TIGER_PLAY_WITH_OTHER2") << own;
    EXPECT_TRUE(other == "ORDER_TIGER_PLAY_WITH_OTHER1" || other == "ORDER_TIGER_PLAY_WITH_OTHER2") << other;
    EXPECT_EQ(queued_parameter(a), b.id);
    EXPECT_EQ(queued_parameter(b), a.id);
    firsts += own == "ORDER_TIGER_PLAY_WITH_OTHER1";
    order_done(a, 1);
    EXPECT_EQ(a.task.step, STEP_TIGER_PLAY_DONE);
    b.clear_orders();
    a.end_all_tasks();
    b.end_all_tasks();
  }
  EXPECT_GT(firsts, 60);
  EXPECT_LT(firsts, 140);
}

}  // namespace
