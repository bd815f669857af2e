// The giant tortoise: its task registry, its sleep (shelter, mud, where it
// stands), its one-order tasks on dry ground and in water, and the shouting
// of two tortoises.
#include <gtest/gtest.h>

#include <vector>

#include "game/animals/species/unit_panda.h"
#include "game/animals/species/unit_tortoise.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/data/terrain_res.h"
#include "game/units/unit_tasks.h"
#include "tests/game/animals/species/small_species_fixture.h"
#include "tests/game/animals/species/species_registry_check.h"
#include "tests/support/terrain_tables.h"

namespace {

constexpr std::int16_t GRASS = 1, MUD = 2;

class Tortoise : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_GTORTOISE_MOVE_NECK", "ORDER_GTORTOISE_OPEN_MOUTH", "ORDER_GTORTOISE_LIE",
                   "ORDER_GTORTOISE_PULL_BACK", "ORDER_GTORTOISE_SHOUT1", "ORDER_GTORTOISE_SHOUT2"});
    load_test_terrains({"GRASS", "MUD"}, 1, 1);
    terrain_res[GRASS].terrain_class = 5;
    terrain_res[MUD].terrain_class = 10;
    for (int z = 0; z <= zoo->height; ++z)
      for (int x = 0; x <= zoo->width; ++x) zoo->corner(x, z)->set_terrain_type(GRASS);
  }
  void TearDown() override {
    terrain_res.release();
    SmallSpecies::TearDown();
  }
  // Runs the sleep to the given step's update.
  void sleep_to(UnitTortoise& t, std::int32_t step) {
    run_under_report(t, UNIT_TASK_GTORTOISE_SLEEP, 0);
    t.task.step = step;
    t.process_task();
  }
  static void pair(Unit& a, Unit& b) {
    a.partner_id = b.id;
    b.partner_id = a.id;
  }
};

TEST_F(Tortoise, EachTaskIsRegisteredOnceWithItsNameClassAndSteps) {
  const SpeciesTaskRow rows[] = {
      {309, "UNIT_TASK_GTORTOISE_MOVE_NECK", 1004, 1004},
      {310, "UNIT_TASK_GTORTOISE_SLEEP", 1005, 1009},
      {311, "UNIT_TASK_GTORTOISE_OPEN_MOUTH", 1010, 1010},
      {312, "UNIT_TASK_GTORTOISE_OPEN_MOUTH_AT_OTHER", 1011, 1014},
      {313, "UNIT_TASK_GTORTOISE_LIE_DOWN", 1015, 1015},
      {314, "UNIT_TASK_GTORTOISE_PULL_BACK_TO_SHELL", 1016, 1016},
  };
  expect_species_tasks_registered(rows, animal<UnitTortoise>(4, 4), animal<UnitPanda>(8, 8), TORTOISE_FIRST_STEP,
                                  TORTOISE_LAST_STEP);
}

// It sleeps in its shelter first (staying until rested); a shelter task
// that hands back success ends the sleep with success, one that fails sends
// it on to look for mud.
TEST_F(Tortoise, AShelterThatSucceedsEndsTheSleepAndOneThatFailsSendsItToMud) {
  UnitTortoise& t = animal<UnitTortoise>(4, 4);
  for (const std::int16_t result : {1, 0}) {
    run_under_report(t, UNIT_TASK_GTORTOISE_SLEEP, 0);
    t.process_task();
    t.process_task();
    ASSERT_EQ(t.task.code, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER);
    EXPECT_EQ(t.task.argument, SHELTER_UNTIL_RESTED);
    t.finish_task(static_cast<std::int8_t>(result));
    ASSERT_EQ(t.task.code, UNIT_TASK_GTORTOISE_SLEEP);
    EXPECT_EQ(t.task.step, result ? STEP_GTORTOISE_SLEEP_DONE : STEP_GTORTOISE_SLEEP_MUD);
    if (result) {
      t.process_task();
      EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
    }
    t.end_all_tasks();
  }
}

// No mud within its 100 draws: it sleeps where it stands, through the
// animal's sleep (argument 0).
TEST_F(Tortoise, WithoutMudItSleepsWhereItStands) {
  zoo->corner(24, 24)->set_terrain_type(MUD);  // outside its cage, where it does not look
  UnitTortoise& t = animal<UnitTortoise>(6, 6);
  sleep_to(t, STEP_GTORTOISE_SLEEP_MUD);
  EXPECT_EQ(t.order_count, 0);
  ASSERT_EQ(t.task.step, STEP_GTORTOISE_SLEEP_SLEEP);
  t.process_task();
  ASSERT_EQ(t.task.code, UNIT_TASK_ANIMAL_SLEEP);
  EXPECT_EQ(t.task.argument, 0);
  t.finish_task(1);
  EXPECT_EQ(t.task.step, STEP_GTORTOISE_SLEEP_DONE);
}

// It walks to mud of its cage and sleeps there with the built-in sleep; a
// walk that fails ends the task without a sleep.
TEST_F(Tortoise, AfterWalkingToMudItSleepsThereAndAFailedWalkEndsWithoutSleep) {
  for (int z = 2; z <= 13; ++z)
    for (int x = 9; x <= 11; ++x) zoo->corner(x, z)->set_terrain_type(MUD);
  UnitTortoise& t = animal<UnitTortoise>(4, 4);
  for (const std::int16_t walked : {1, 0}) {
    t.set_position(4, 4);
    sleep_to(t, STEP_GTORTOISE_SLEEP_MUD);
    ASSERT_EQ(head_order(t), "UNIT_ORDER_MOVE");
    const std::int16_t x = t.orders[0].built_in.x, z = t.orders[0].built_in.z;
    EXPECT_TRUE(x >= 9 && x <= 11 && z >= 2 && z <= 13) << x << "," << z;
    order_done(t, walked);
    if (walked) {
      ASSERT_EQ(t.task.step, STEP_GTORTOISE_SLEEP_SLEEP);
      t.set_position(x, z);
      t.process_task();
      ASSERT_EQ(head_order(t), "UNIT_ORDER_SLEEP");
      order_done(t, 1);
    } else {
      EXPECT_EQ(t.task.step, STEP_GTORTOISE_SLEEP_DONE);
    }
    t.process_task();
    EXPECT_EQ(t.order_count, 0) << "no sleep after a failed walk";
    EXPECT_NE(t.task.code, UNIT_TASK_ANIMAL_SLEEP);
  }
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1, 1}));
}

// Lying down is the one task that also runs in water; the others need dry
// ground (a lowest corner of -16 still is) and neck moving ends with
// success whatever happened.
TEST_F(Tortoise, LyingDownAlsoRunsInWater) {
  struct Case {
    std::int32_t code;
    const char* order;
    std::int16_t in_water, failed_order;
  };
  const Case cases[] = {
      {UNIT_TASK_GTORTOISE_MOVE_NECK, "ORDER_GTORTOISE_MOVE_NECK", 1, 1},
      {UNIT_TASK_GTORTOISE_OPEN_MOUTH, "ORDER_GTORTOISE_OPEN_MOUTH", 0, 0},
      {UNIT_TASK_GTORTOISE_PULL_BACK_TO_SHELL, "ORDER_GTORTOISE_PULL_BACK", 0, 0},
      {UNIT_TASK_GTORTOISE_LIE_DOWN, "ORDER_GTORTOISE_LIE", 1, 0},
  };
  UnitTortoise& t = animal<UnitTortoise>(6, 6);
  for (const Case& c : cases) {
    for (int z = 6; z <= 7; ++z)
      for (int x = 6; x <= 7; ++x) zoo->corner(x, z)->z = -16.0f;
    run_under_report(t, c.code, 2);
    t.process_task();
    ASSERT_EQ(queued(t), c.order) << "dry at -16";
    EXPECT_EQ(queued_parameter(t), 2);
    order_done(t, 0);
    under_water(6, 6, 6, 6);
    run_under_report(t, c.code, 2);
    t.process_task();
    if (c.code == UNIT_TASK_GTORTOISE_LIE_DOWN) {
      ASSERT_EQ(queued(t), c.order) << "in water";
      order_done(t, 1);
    } else {
      EXPECT_EQ(t.order_count, 0) << c.order;
    }
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{c.failed_order, c.in_water})) << c.order;
    report->results.clear();
  }
}

// Two tortoises shout at each other: the second at the link walks both
// into position, the second at the shout makes both shout with its
// argument; a partner that leaves fails the waiting one.
TEST_F(Tortoise, TwoTortoisesShoutTogetherAndAPartnerThatLeavesEndsIt) {
  UnitTortoise& a = animal<UnitTortoise>(4, 4);
  UnitTortoise& b = animal<UnitTortoise>(8, 4);
  pair(a, b);
  a.start_task(UNIT_TASK_GTORTOISE_OPEN_MOUTH_AT_OTHER, 3);
  b.start_task(UNIT_TASK_GTORTOISE_OPEN_MOUTH_AT_OTHER, 3);
  a.process_task();
  a.process_task();
  EXPECT_EQ(a.task.step, 1012) << "waits for the other";
  b.process_task();
  b.process_task();
  EXPECT_EQ(a.task.code, UNIT_TASK_WALK_TO_OTHER);
  EXPECT_EQ(b.task.code, UNIT_TASK_WALK_TO_OTHER);
  a.end_all_tasks();
  b.end_all_tasks();

  pair(a, b);
  a.start_task(UNIT_TASK_GTORTOISE_OPEN_MOUTH_AT_OTHER, 3);
  b.start_task(UNIT_TASK_GTORTOISE_OPEN_MOUTH_AT_OTHER, 3);
  a.task.step = b.task.step = 1013;
  a.process_task();
  ASSERT_EQ(queued(a), "ORDER_GTORTOISE_SHOUT1");
  EXPECT_EQ(queued_parameter(a), 3);
  ASSERT_EQ(queued(b), "ORDER_GTORTOISE_SHOUT2");
  EXPECT_EQ(queued_parameter(b), 3);
  order_done(a, 1);
  EXPECT_EQ(a.task.step, 1014);

  b.clear_orders();
  a.start_task(UNIT_TASK_GTORTOISE_OPEN_MOUTH_AT_OTHER, 3);
  a.task.step = 1013;
  b.start_task(UNIT_TASK_GTORTOISE_LIE_DOWN, 0);
  b.partner_id = a.id;  // still named, but in another task
  a.partner_id = b.id;
  a.process_task();
  EXPECT_EQ(a.order_count, 0);
  EXPECT_EQ(a.task.step, 1014);
  a.end_all_tasks();
  b.end_all_tasks();
}

}  // namespace
