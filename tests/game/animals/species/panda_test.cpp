// The panda: its task registry, its bamboo meal (where it eats, the
// young's points, food of no weight, the end of a meal), turning around
// before sleep, its logs and rocks, the games of two pandas, the weather,
// the idle flag and its saved block.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/animals/species/unit_leopard.h"
#include "game/animals/species/unit_panda.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/zoo_cell.h"
#include "tests/game/animals/species/small_species_fixture.h"
#include "tests/game/animals/species/species_registry_check.h"

namespace {

constexpr std::int16_t KIND_BAMBOO = 171, KIND_LOG = 66;

class Panda : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_PANDA_PICK_UP_BAMBOO", "ORDER_PANDA_PICK_UP_BAMBOO_BABY", "ORDER_PANDA_EAT_SIT_ON_LOG",
                   "ORDER_PANDA_EAT_SIT", "ORDER_PANDA_EAT_LIE", "ORDER_TURN_AROUND_B4_SLEEP",
                   "ORDER_PANDA_CLIMB_ROCK", "ORDER_PANDA_SIT_ON_LOG", "ORDER_PANDA_WRESTLING1",
                   "ORDER_PANDA_WRESTLING2", "ORDER_PANDA_CLEAN_OTHER", "ORDER_PANDA_LIE_INFRONT",
                   "ORDER_PANDA_PLAY_SWINGING_LOG", "ORDER_PANDA_PLAY_SWINGING_LOG_BB", "ORDER_ROLL_HEAD"});
  }
  // Bamboo of the food class, liked with `weight`, with eating points of
  // the given names west of it (group 1, 2, ...).
  std::int16_t bamboo_type(std::uint8_t weight, std::initializer_list<const char*> points) {
    Subspecies& s = species_res.subspecies(1);
    s.food[0] = {KIND_BAMBOO, weight};
    s.food_count = 1;
    const std::int16_t t = listed_type(KIND_BAMBOO, ITEM_CLASS_ANIMAL_FOOD);
    int group = 0;
    for (const char* point : points) add_point(t, ++group, point, -1, 0);
    return t;
  }
  Item& bamboo(int x, int z, std::uint8_t weight = 10) {
    Item& item = place(bamboo_type(weight, {"USE_ANIMAL_EAT"}), x, z);
    item.portion_count = 10;
    return item;
  }
  // Runs the meal to its pick-up order.
  static void to_pick_up(UnitPanda& p) {
    p.start_task(UNIT_TASK_PANDA_EAT, 0);
    p.process_task();
    ASSERT_EQ(p.task.step, STEP_PANDA_EAT_PICK_UP);
    p.process_task();
  }
  static void pair(Unit& a, Unit& b) {
    a.partner_id = b.id;
    b.partner_id = a.id;
  }
};

// Codes 241-256: each its own kind under its name, for pandas only, with
// its step range (the begin sets the first; the last finishes).
TEST_F(Panda, EachTaskIsRegisteredOnceWithItsNameClassAndSteps) {
  const SpeciesTaskRow rows[] = {
      {241, "UNIT_TASK_PANDA_ROLL_HEAD", 782, 785},
      {242, "UNIT_TASK_PANDA_TURN_AROUND_AND_SLEEP", 786, 789},
      {243, "UNIT_TASK_PANDA_LIE_DOWN", 790, 793},
      {244, "UNIT_TASK_PANDA_SCRATCH_HEAD", 794, 796},
      {245, "UNIT_TASK_PANDA_EAT", 797, 803},
      {246, "UNIT_TASK_PANDA_LIE_ON_LOG", 804, 806},
      {247, "UNIT_TASK_PANDA_SIT_ON_LOG", 807, 809},
      {248, "UNIT_TASK_PANDA_CLIMB_ROCK", 810, 812},
      {249, "UNIT_TASK_PANDA_WRESTLING", 813, 816},
      {250, "UNIT_TASK_PANDA_LIE_INFRONT_OF_OTHER", 817, 820},
      {251, "UNIT_TASK_PANDA_HELP_CLEAN_OTHER", 821, 824},
      {252, "UNIT_TASK_PANDA_PLAY_WITH_PLASTIC_PANDA_TOY", 825, 827},
      {253, "UNIT_TASK_PANDA_PLAY_WITH_SWINGING_LOG", 828, 830},
      {254, "UNIT_TASK_PANDA_ROLL", 831, 833},
      {255, "UNIT_TASK_PANDA_ROLL_ON_GROUND", 834, 836},
      {256, "UNIT_TASK_PANDA_PLAY_PAW_WITH_OTHER", 837, 840},
  };
  expect_species_tasks_registered(rows, animal<UnitPanda>(4, 4), animal<UnitLeopard>(8, 8), PANDA_FIRST_STEP,
                                  PANDA_LAST_STEP);
}

// With a free log, about a third of the meals go to the log after the
// pick-up; the others are eaten seated or lying in equal shares.
TEST_F(Panda, AfterThePickUpAThirdOfTheMealsGoToAFreeLogTheRestSeatedOrLyingAlike) {
  Item& food = bamboo(9, 9);
  const std::int16_t log = listed_type(KIND_LOG, 20, 2);
  add_point(log, 1, "USE_LOG_PANDA", 0, 1);
  Item& the_log = place(log, 6, 10);
  UnitPanda& p = animal<UnitPanda>(4, 4);
  util.set_seed(4242);
  constexpr int MEALS = 600;
  int on_log = 0, seated = 0, lying = 0;
  for (int i = 0; i < MEALS; ++i) {
    food.portion_count = 10;
    to_pick_up(p);
    ASSERT_EQ(queued(p), "ORDER_PANDA_PICK_UP_BAMBOO");
    EXPECT_EQ(p.orders[0].run.item, food.item_id);
    order_done(p, 1);
    EXPECT_EQ(p.carrying_food, 1);
    EXPECT_EQ(food.portion_count, 9) << "one portion is taken with the pick-up";
    if (p.task.step == STEP_PANDA_EAT_ON_LOG) {
      ++on_log;
      ASSERT_EQ(p.use_point_count, 1);
      EXPECT_EQ(p.use_points[0].item_id, the_log.item_id) << "the log's point is held";
    } else if (p.task.step == STEP_PANDA_EAT_SEATED) {
      ++seated;
    } else if (p.task.step == STEP_PANDA_EAT_LYING) {
      ++lying;
    } else {
      FAIL() << "step " << p.task.step;
    }
    p.end_all_tasks();
  }
  EXPECT_NEAR(on_log, MEALS / 3, 45);
  EXPECT_NEAR(seated, MEALS / 3, 45);
  EXPECT_NEAR(lying, MEALS / 3, 45);
  EXPECT_EQ(on_log + seated + lying, MEALS);
}

// A log of another exhibit is out of its reach: the bamboo picked up is
// eaten seated or lying, never taken on a walk to that log (the golden
// zoo's pandas starved so beside their bamboo).
TEST_F(Panda, TheMealGoesOnlyToALogOfItsOwnCage) {
  Item& food = bamboo(9, 9);
  const std::int16_t log = listed_type(KIND_LOG, 20, 2);
  add_point(log, 1, "USE_LOG_PANDA", 0, 1);
  place(log, 18, 10);  // east of the cage's cells (2..13)
  UnitPanda& p = animal<UnitPanda>(4, 4);
  util.set_seed(4242);
  for (int i = 0; i < 60; ++i) {
    food.portion_count = 10;
    to_pick_up(p);
    order_done(p, 1);
    EXPECT_TRUE(p.task.step == STEP_PANDA_EAT_SEATED || p.task.step == STEP_PANDA_EAT_LYING) << "meal " << i;
    p.end_all_tasks();
  }
}

// The bamboo goes only to a log place the panda can stand on, drawn among
// all such places: one a toy covers is never taken (the golden zoo's
// pandas so lost about a third of their meals to a toy on their log).
TEST_F(Panda, AMealGoesOnlyToALogPlaceItFits) {
  Item& food = bamboo(9, 9);
  const std::int16_t log = listed_type(KIND_LOG, 20, 2);
  add_point(log, 1, "USE_LOG_PANDA", 0, 1);   // (6, 11), under the toy
  add_point(log, 2, "USE_LOG_PANDA", 1, 1);   // (7, 11)
  add_point(log, 3, "USE_LOG_PANDA", 0, -1);  // (6, 9)
  place(log, 6, 10);
  zoo->cell(6, 11)->set_occupancy_value(OCCUPANCY_ITEM);
  UnitPanda& p = animal<UnitPanda>(4, 4);
  util.set_seed(4242);
  int taken[4] = {};
  for (int i = 0; i < 300; ++i) {
    food.portion_count = 10;
    to_pick_up(p);
    order_done(p, 1);
    if (p.task.step == STEP_PANDA_EAT_ON_LOG) {
      ASSERT_EQ(p.use_point_count, 1);
      const std::int16_t group = p.use_points[0].use_point;
      ASSERT_TRUE(group >= 1 && group <= 3) << group;
      ++taken[group];
    }
    p.end_all_tasks();
  }
  EXPECT_EQ(taken[1], 0) << "the place under the toy";
  EXPECT_GT(taken[2], 20);
  EXPECT_GT(taken[3], 20);
}

// The meal on the log: loops of a third of its hunger; once eaten it is
// no longer hungry, has eaten and no longer shows the carrying pose; a
// panda still up on the log when the task ends is set down beside it.
TEST_F(Panda, AFinishedMealLeavesItFedWithoutTheCarryingPose) {
  Item& food = bamboo(9, 9);
  const std::int16_t log = listed_type(KIND_LOG, 20, 2);
  add_point(log, 1, "USE_LOG_PANDA", 0, 1);
  Item& the_log = place(log, 6, 10);
  UnitPanda& p = animal<UnitPanda>(4, 4);
  for (int tries = 0; p.task.step != STEP_PANDA_EAT_ON_LOG; ++tries) {
    ASSERT_LT(tries, 100);
    p.end_all_tasks();
    food.portion_count = 10;
    p.hungry_level = 61.0f;
    to_pick_up(p);
    order_done(p, 1);
  }
  EXPECT_EQ(p.animation_condition(), 16) << "bamboo in its mouth";
  p.process_task();
  ASSERT_EQ(queued(p), "ORDER_PANDA_EAT_SIT_ON_LOG");
  EXPECT_EQ(p.orders[0].run.item, the_log.item_id);
  EXPECT_EQ(queued_parameter(p), 20) << "hunger / 3";
  p.clear_orders();
  p.unmark_occupancy();  // up on the log
  p.step_done(1);
  EXPECT_EQ(p.hungry_level, 0.0f);
  EXPECT_TRUE(p.animal_flags & UnitAnimal::FLAG_HAS_EAT);
  EXPECT_EQ(p.carrying_food, 0);
  EXPECT_NE(p.animation_condition(), 16);
  EXPECT_EQ(p.task.step, STEP_PANDA_EAT_DONE);
  p.process_task();
  EXPECT_NE(p.task.code, UNIT_TASK_PANDA_EAT);
  EXPECT_TRUE(p.flags & Unit::FLAG_OCCUPANCY_MARKED) << "back on the ground";
  EXPECT_EQ(p.tile_x, 6);
  EXPECT_EQ(p.tile_z, 11);
  EXPECT_EQ(p.use_point_count, 0);

  // Cut short while it carries, the pose goes with the task.
  food.portion_count = 10;
  to_pick_up(p);
  order_done(p, 1);
  ASSERT_EQ(p.carrying_food, 1);
  p.end_all_tasks();
  EXPECT_EQ(p.carrying_food, 0);
}

// A young panda takes only "USE_PANDA_BABY_EAT" points, with its own
// order; a grown one only "USE_ANIMAL_EAT".
TEST_F(Panda, AYoungPandaEatsAtItsOwnPointsOnly) {
  const std::int16_t t = bamboo_type(10, {"USE_ANIMAL_EAT"});
  Item& food = place(t, 9, 9);
  food.portion_count = 10;
  UnitPanda& cub = animal<UnitPanda>(4, 4);
  cub.is_adult = 0;
  to_pick_up(cub);
  EXPECT_EQ(cub.order_count, 0) << "no point of its own";
  EXPECT_EQ(cub.use_point_count, 0);
  cub.end_all_tasks();

  add_point(t, 2, "USE_PANDA_BABY_EAT", 1, 0);
  UnitPanda& adult = animal<UnitPanda>(4, 8);
  for (int i = 0; i < 10; ++i) {
    to_pick_up(cub);
    ASSERT_EQ(queued(cub), "ORDER_PANDA_PICK_UP_BAMBOO_BABY");
    ASSERT_EQ(cub.use_point_count, 1);
    EXPECT_EQ(cub.use_points[0].use_point, 2) << "the young's group";
    cub.end_all_tasks();
    to_pick_up(adult);
    ASSERT_EQ(queued(adult), "ORDER_PANDA_PICK_UP_BAMBOO");
    EXPECT_EQ(adult.use_points[0].use_point, 1);
    adult.end_all_tasks();
  }
}

// Liked bamboo whose weights add up to 0 is never drawn: the pick-up step
// fails without an order or a reservation.
TEST_F(Panda, BambooOfWeightZeroFailsThePickUp) {
  bamboo(9, 9, 0);
  UnitPanda& p = animal<UnitPanda>(4, 4);
  for (int i = 0; i < 20; ++i) {
    to_pick_up(p);
    EXPECT_EQ(p.order_count, 0);
    EXPECT_EQ(p.use_point_count, 0);
    EXPECT_TRUE(p.task.step == STEP_PANDA_EAT_WALK || p.task.step == STEP_PANDA_EAT_DONE) << p.task.step;
    p.end_all_tasks();
  }
}

// A failed turn, or a sleep it may not start, ends the task at once with
// 0 for the task below; turned and slept, it ends with 1.
TEST_F(Panda, AFailedTurnBeforeSleepEndsWithZero) {
  UnitPanda& p = animal<UnitPanda>(6, 6);
  const auto to_turn = [&] {
    run_under_report(p, UNIT_TASK_PANDA_TURN_AROUND_AND_SLEEP, 0);
    p.process_task();
    p.process_task();
    ASSERT_EQ(queued(p), "ORDER_TURN_AROUND_B4_SLEEP");
  };
  to_turn();
  order_done(p, 0);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0}));

  allow_only(UNIT_TASK_ANIMAL_WALK_AROUND);
  to_turn();
  order_done(p, 1);
  p.process_task();
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0, 0})) << "the sleep may not start";

  task_res.release();
  to_turn();
  order_done(p, 1);
  p.process_task();
  ASSERT_EQ(p.task.code, UNIT_TASK_ANIMAL_SLEEP);
  EXPECT_EQ(p.task.argument, -1);
  p.finish_task(1);
  p.process_task();
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0, 0, 1}));
}

// Its rocks are the items of class 4 with its point, anywhere in the zoo;
// an item of another class with the same point is never climbed.
TEST_F(Panda, ItClimbsRocksOfClassFourOnly) {
  const std::int16_t other = listed_type(8, 7);
  add_point(other, 1, "USE_ROCK_PANDA", 1, 0);
  place(other, 8, 8);
  UnitPanda& p = animal<UnitPanda>(4, 4);
  // Without a rock it may stroll instead; no strolling here, whatever the
  // generator's state an earlier test left.
  const float walk_chance = unit_constants.unit.fwalkcha;
  unit_constants.unit.fwalkcha = -1.0f;
  run_under_report(p, UNIT_TASK_PANDA_CLIMB_ROCK, 3);
  p.process_task();
  p.process_task();
  EXPECT_EQ(p.order_count, 0);
  p.process_task();
  unit_constants.unit.fwalkcha = walk_chance;
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1})) << "no rock: the task runs out";

  const std::int16_t rock = listed_type(9, 4);
  add_point(rock, 1, "USE_ROCK_PANDA", 1, 0);
  Item& the_rock = place(rock, 18, 18);  // outside the cage
  for (int i = 0; i < 6; ++i) {
    run_under_report(p, UNIT_TASK_PANDA_CLIMB_ROCK, 3);
    p.process_task();
    p.process_task();
    ASSERT_EQ(queued(p), "ORDER_PANDA_CLIMB_ROCK");
    EXPECT_EQ(p.orders[0].run.item, the_rock.item_id);
    EXPECT_EQ(queued_parameter(p), 3);
    order_done(p, 1);
    p.process_task();
    EXPECT_EQ(p.use_point_count, 0);
  }
}

// The swinging log of its cage: the young swing with their own order, and
// no swinging log stands outside every cage.
TEST_F(Panda, TheYoungPlayWithTheSwingingLogThroughTheirOwnOrder) {
  const std::int16_t swing = listed_type(142, 20, 2);
  add_point(swing, 1, "USE_SWINGLOG_PANDA", 0, 1);
  Item& log = place(swing, 8, 8);
  UnitPanda& p = animal<UnitPanda>(4, 4);
  for (const bool adult : {true, false}) {
    p.is_adult = adult ? 1 : 0;
    run_under_report(p, UNIT_TASK_PANDA_PLAY_WITH_SWINGING_LOG, 4);
    p.process_task();
    p.process_task();
    ASSERT_EQ(queued(p), adult ? "ORDER_PANDA_PLAY_SWINGING_LOG" : "ORDER_PANDA_PLAY_SWINGING_LOG_BB");
    EXPECT_EQ(p.orders[0].run.item, log.item_id);
    EXPECT_EQ(queued_parameter(p), 0);
    order_done(p, 1);
    p.process_task();
    EXPECT_EQ(p.use_point_count, 0);
  }
  UnitPanda& outside = animal<UnitPanda>(18, 18);
  run_under_report(outside, UNIT_TASK_PANDA_PLAY_WITH_SWINGING_LOG, 4);
  outside.process_task();
  outside.process_task();
  EXPECT_EQ(outside.order_count, 0);
  outside.process_task();
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1, 1, 1})) << "the task runs out without a log";
}

// The head roll comes again after a short walk when the one-in-four draw
// says so, else the task ends.
TEST_F(Panda, TheHeadRollMayComeAgainAfterAShortWalk) {
  util.set_seed(1234);  // the draws from a known start, not from what earlier tests left
  UnitPanda& p = animal<UnitPanda>(6, 6);
  int walks = 0;
  for (int i = 0; i < 40; ++i) {
    run_under_report(p, UNIT_TASK_PANDA_ROLL_HEAD, 0);
    p.process_task();
    p.process_task();
    ASSERT_EQ(queued(p), "ORDER_ROLL_HEAD");
    const std::int16_t loops = queued_parameter(p);
    EXPECT_TRUE(loops >= 1 && loops <= 3) << loops;
    order_done(p, 1);
    p.process_task();
    if (p.task.code == UNIT_TASK_ANIMAL_WALK_AROUND) {
      ++walks;
      EXPECT_EQ(p.task.argument, 15) << "a short walk";
      p.finish_task(1);
      EXPECT_EQ(p.task.step, 783) << "back to another head roll";
    } else {
      EXPECT_EQ(p.task.step, 785);
    }
    p.end_all_tasks();
  }
  EXPECT_GT(walks, 2);
  EXPECT_LT(walks, 25);
}

// Two pandas of a game walk together once both stand at the link, and the
// second to reach the play plays both orders; the cleaner also takes a
// partner lying in front, which fails once the cleaner leaves.
TEST_F(Panda, TwoPandasPlayTogetherAndTheOneLyingInFrontNeverWaitsForEver) {
  UnitPanda& a = animal<UnitPanda>(4, 4);
  UnitPanda& b = animal<UnitPanda>(8, 4);
  pair(a, b);
  a.start_task(UNIT_TASK_PANDA_WRESTLING, 0);
  b.start_task(UNIT_TASK_PANDA_WRESTLING, 0);
  a.process_task();
  a.process_task();
  EXPECT_EQ(a.task.step, 814) << "waits for the other at the link";
  b.process_task();
  b.process_task();
  EXPECT_EQ(b.suspended_count, 1) << "the second walks both into position";
  EXPECT_EQ(a.suspended_count, 1);
  EXPECT_EQ(a.task.code, UNIT_TASK_WALK_TO_OTHER);
  a.end_all_tasks();
  b.end_all_tasks();

  pair(a, b);
  a.start_task(UNIT_TASK_PANDA_WRESTLING, 0);
  b.start_task(UNIT_TASK_PANDA_WRESTLING, 0);
  a.task.step = b.task.step = 815;
  b.process_task();
  ASSERT_EQ(queued(b), "ORDER_PANDA_WRESTLING1");
  EXPECT_EQ(queued_parameter(b), a.id);
  ASSERT_EQ(queued(a), "ORDER_PANDA_WRESTLING2");
  EXPECT_EQ(queued_parameter(a), b.id);
  a.end_all_tasks();
  b.end_all_tasks();

  pair(a, b);
  a.start_task(UNIT_TASK_PANDA_HELP_CLEAN_OTHER, 5);
  b.start_task(UNIT_TASK_PANDA_LIE_INFRONT_OF_OTHER, 0);
  a.task.step = 823;
  b.task.step = 818;
  a.process_task();
  b.process_task();
  EXPECT_EQ(a.order_count + b.order_count, 0) << "the one lying waits for the walk's end";
  b.task.step = 819;
  a.process_task();
  ASSERT_EQ(queued(a), "ORDER_PANDA_CLEAN_OTHER");
  EXPECT_EQ(queued_parameter(a), 5);
  EXPECT_EQ(a.orders[0].run.parameter2, b.id);
  ASSERT_EQ(queued(b), "ORDER_PANDA_LIE_INFRONT");
  EXPECT_EQ(queued_parameter(b), 5);
  order_done(b, 1);
  EXPECT_EQ(b.task.step, 820);

  b.start_task(UNIT_TASK_PANDA_LIE_INFRONT_OF_OTHER, 0);
  b.task.step = 818;
  a.start_task(UNIT_TASK_PANDA_ROLL, 0);
  a.partner_id = b.id;  // still named, but in another task
  b.process_task();
  EXPECT_EQ(b.task.step, 820);
  b.process_task();
  EXPECT_NE(b.task.code, UNIT_TASK_PANDA_LIE_INFRONT_OF_OTHER);
  a.end_all_tasks();
}

// Lightning and snow send it to its shelter while it may go there.
TEST_F(Panda, LightningAndSnowSendItToItsShelter) {
  UnitPanda& p = animal<UnitPanda>(4, 4);
  for (const std::int32_t code : {GO_EVENT_LIGHTNING, GO_EVENT_START_SNOW}) {
    EXPECT_EQ(event(p, code), 1);
    EXPECT_EQ(p.task.code, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER);
    EXPECT_EQ(p.task.argument, SHELTER_WHILE_RAIN_OR_SNOW);
    p.end_all_tasks();
  }
  allow_only(UNIT_TASK_ANIMAL_SIT);
  EXPECT_EQ(event(p, GO_EVENT_START_SNOW), 0);
  EXPECT_EQ(p.task.code, 0);
}

// An idle task that ends well marks the panda; its next task choice
// clears the mark, unless the choice is held.
TEST_F(Panda, AnIdleEndMarksItUntilItsNextChoice) {
  UnitPanda& p = animal<UnitPanda>(4, 4);
  p.start_task(UNIT_TASK_IDLE, 0);
  p.step_done(1);
  ASSERT_EQ(p.task.code, 0);
  EXPECT_EQ(p.idle_done, 1);
  task_choice_frozen = 1;
  p.select_task();
  EXPECT_EQ(p.idle_done, 1) << "no choice while held";
  task_choice_frozen = 0;
  p.select_task();
  EXPECT_EQ(p.idle_done, 0);
}

// Its block: whether it carries bamboo, then whether its last idle ended well.
TEST_F(Panda, TheBlockKeepsItsTwoFlags) {
  UnitPanda a;
  a.carrying_food = 1;
  a.idle_done = 1;
  std::uint8_t block[UnitPanda::PANDA_BLOCK_SIZE] = {9, 9};
  ASSERT_EQ(a.own_block_size(), 2);
  a.write_own_block(block);
  EXPECT_EQ(block[0], 1);
  EXPECT_EQ(block[1], 1);
  block[1] = 0;
  UnitPanda b;
  EXPECT_TRUE(b.read_own_block(block));
  EXPECT_EQ(b.carrying_food, 1);
  EXPECT_EQ(b.idle_done, 0);
  EXPECT_EQ(b.animation_condition(), 16);
}

}  // namespace
