// The panther's (and the jaguar's) tasks: the registry, the snow reaction,
// the toys of its cage, sleeping on a tree, the mother and her cub, and the
// chase with its fight.
#include <gtest/gtest.h>

#include <cstring>

#include "game/animals/species/unit_cheetah.h"
#include "game/animals/species/unit_panther.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/data/species_res.h"
#include "game/units/built_in_order_table.h"
#include "tests/game/animals/species/small_species_fixture.h"
#include "tests/game/animals/species/species_registry_check.h"

namespace {

// Each test puts a panther into one task, drives it by calling process_task step by step, and
// answers the queued order with order_done to see which step or result follows. Results handed to
// the task below gather in report->results across the runs of a test, so later expectations list
// the earlier results too unless the test clears them. Tests with two animals link them by partner
// id and write task.step directly, which skips the walk or run that would bring the pair together.
// Rules set by allow_only hold until task_res.release() lifts them, so the order of those calls
// matters. PantherFight adds the rates from which a bout's anger, injury and fear are computed.
class Panther : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    // These are the orders the tests look up by name through queued(). The cat rock and tree sleep
    // orders are built in, so they are matched by code through built_in_code instead.
    define_orders({"ORDER_FEED_CHILD", "ORDER_DRINK_MILK", "ORDER_ATTACKING", "ORDER_STRETCH_BODY",
                   "ORDER_PANTHER_IDLE_LIE", "ORDER_PANTHER_PLAY_SCRAT_PO", "ORDER_PANTHER_PLAY_AI_ANIMAL",
                   "ORDER_PANTHER_PLAY_BOOMER_BALL"});
  }
  // Two units that name each other as partner.
  static void pair(Unit& a, Unit& b) {
    // This writes ids and starts no task, so a test can later break the pair on one side by
    // changing a single partner_id.
    a.partner_id = b.id;
    b.partner_id = a.id;
  }
  // Searches the codes from 1 up and skips those without a row. A name that is not found gives 0,
  // so a misspelt name shows up as a failed comparison with the order's real code.
  static std::int32_t built_in_code(const char* name) {
    for (std::int32_t c = 1; c <= BUILT_IN_ORDER_COUNT; ++c)
      if (const BuiltInOrderRow* row = built_in_order_row(c); row && std::strcmp(row->name, name) == 0) return c;
    return 0;
  }
};

TEST_F(Panther, ElevenKindsEachRegisteredOnceOverTheStepCodes841To873) {
  // The step ranges follow one another without a gap. Two kinds, 264 and 267, have a single step,
  // so their first and last codes are equal; the tests below call process_task once for these and
  // twice for the longer kinds to reach an order.
  const SpeciesTaskRow kinds[] = {
      {257, "UNIT_TASK_PANTHER_SLEEP_ON_TREE", 841, 843},
      {258, "UNIT_TASK_PANTHER_FEED_CHILD", 844, 847},
      {259, "UNIT_TASK_PANTHER_DRINK_MILK", 848, 851},
      {260, "UNIT_TASK_PANTHER_STRETCH_BODY", 852, 854},
      {261, "UNIT_TASK_PANTHER_IDLE_LIE", 855, 857},
      {262, "UNIT_TASK_PANTHER_CHASING", 858, 861},
      {263, "UNIT_TASK_PANTHER_CHASED", 862, 865},
      {264, "UNIT_TASK_PANTHER_LIE_ON_CAT_ROCK", 866, 866},
      {265, "UNIT_TASK_PANTHER_PLAY_WITH_SCRATCHING_POST", 867, 869},
      {266, "UNIT_TASK_PANTHER_PLAY_WITH_ARTIFICIAL_ANIMAL", 870, 872},
      {267, "UNIT_TASK_PANTHER_PLAY_BOOMER_BALL", 873, 873},
  };
  expect_species_tasks_registered(kinds, animal<UnitPanther>(4, 4), animal<UnitCheetah>(8, 8), 841, 873);
}

TEST_F(Panther, SnowSendsItToShelterOnlyWhenItMayElseItsTaskRunsOn) {
  UnitPanther& p = animal<UnitPanther>(4, 4);
  p.start_task(UNIT_TASK_PANTHER_IDLE_LIE, 0);
  // With sleep as the one permitted task the shelter is refused: the event returns 0 and the
  // running task must stay untouched.
  allow_only(UNIT_TASK_ANIMAL_SLEEP);
  EXPECT_EQ(event(p, GO_EVENT_START_SNOW), 0);
  EXPECT_EQ(p.task.code, UNIT_TASK_PANTHER_IDLE_LIE);
  task_res.release();  // no rules: every task may start
  EXPECT_EQ(event(p, GO_EVENT_START_SNOW), 1);
  EXPECT_EQ(p.task.code, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER);
  EXPECT_EQ(p.task.argument, SHELTER_WHILE_RAIN_OR_SNOW);
}

TEST_F(Panther, OutsideEveryCageTheOneStepToysFailAndTheOthersSucceedWithoutAnOrder) {
  struct Case {
    std::int32_t code;
    std::int16_t result;
  };
  UnitPanther& p = animal<UnitPanther>(18, 18);
  ASSERT_EQ(p.cage(), nullptr);
  for (const Case t : {Case{UNIT_TASK_PANTHER_LIE_ON_CAT_ROCK, 0}, Case{UNIT_TASK_PANTHER_PLAY_WITH_SCRATCHING_POST, 1},
                       Case{UNIT_TASK_PANTHER_PLAY_WITH_ARTIFICIAL_ANIMAL, 1},
                       Case{UNIT_TASK_PANTHER_PLAY_BOOMER_BALL, 0}}) {
    run_under_report(p, t.code, 3);
    // Four calls are enough for the kinds of three steps. The check on the code leaves the loop as
    // soon as the task has ended, so no further call drives whatever task lies below it.
    for (int i = 0; i < 4 && p.task.code == t.code; ++i) {
      p.process_task();
      EXPECT_EQ(p.order_count, 0) << task_name(t.code);
    }
    EXPECT_EQ(report->results, (std::vector<std::int16_t>{t.result})) << task_name(t.code);
    report->results.clear();
  }
}

TEST_F(Panther, ACatRockWhoseTopLeftCellLiesOutsideTheCageIsNeverChosen) {
  const std::int16_t rock = listed_type(87, 20, 2);
  // The point is two cells east of the rock's corner, at (3, 6), which is inside the cage. The
  // rock is therefore refused for where its corner lies, not for an unreachable place to stand.
  add_point(rock, 1, "USE_CATROCK_LEOPARD", 2, 0);
  place(rock, 1, 6);  // cells 1..2: it overlaps the cage (2..13) from the west
  std::vector<Item*> over_cage;
  zoo->items_in_area(over_cage, cage->x1, cage->y1, cage->x2, cage->y2, true);
  // The area search does return the overlapping rock, so the failure below is not due to an empty
  // search.
  ASSERT_EQ(over_cage.size(), 1u);
  UnitPanther& p = animal<UnitPanther>(6, 10);
  run_under_report(p, UNIT_TASK_PANTHER_LIE_ON_CAT_ROCK, 4);
  tick(p);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{0}));
  EXPECT_EQ(p.use_point_count, 0);
  // A rock wholly inside is taken, with the task's argument as the count.
  Item& inside = place(rock, 8, 4);
  // Both rocks stay in the zoo, and repeating the choice gives the western one eight chances to be
  // drawn wrongly. The point must be released after each round, or the rock would still be held at
  // the next.
  for (int i = 0; i < 8; ++i) {
    run_under_report(p, UNIT_TASK_PANTHER_LIE_ON_CAT_ROCK, 4);
    p.process_task();
    ASSERT_EQ(p.order_count, 1);
    EXPECT_EQ(p.orders[0].built_in.code, built_in_code("UNIT_ORDER_PANTHER_LIE_ON_CAT_ROCK"));
    EXPECT_EQ(p.orders[0].built_in.target_id, inside.item_id);
    EXPECT_EQ(p.orders[0].built_in.parameter, 4);
    order_done(p, 1);
    EXPECT_EQ(p.use_point_count, 0);
  }
}

TEST_F(Panther, TheArtificialPreyAndTheBallAreItsOwnPlacesTheBallWithCountZero) {
  const std::int16_t prey = listed_type(134, 20), ball = listed_type(86, 20);
  add_point(prey, 1, "USE_ARTIFIAN_CHEETAH", 0, 1);
  Item& own_prey = place(prey, 6, 6);
  add_point(ball, 1, "USE_BOOMBALL_PANTHER", 0, 1);
  Item& own_ball = place(ball, 9, 6);
  UnitPanther& p = animal<UnitPanther>(4, 10);
  // The cheetah's place on the prey is not the panther's.
  run_under_report(p, UNIT_TASK_PANTHER_PLAY_WITH_ARTIFICIAL_ANIMAL, 3);
  run_task(p, 10);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
  // The new point joins the prey type after the item was placed, and the task finds it without the
  // prey being placed again.
  add_point(prey, 1, "USE_ARTIFIAN_PANTHER", 1, 0);
  run_under_report(p, UNIT_TASK_PANTHER_PLAY_WITH_ARTIFICIAL_ANIMAL, 3);
  p.process_task();
  p.process_task();
  ASSERT_EQ(queued(p), "ORDER_PANTHER_PLAY_AI_ANIMAL");
  EXPECT_EQ(p.orders[0].run.item, own_prey.item_id);
  EXPECT_EQ(queued_parameter(p), 3);
  p.clear_orders();
  p.finish_task(1);
  run_under_report(p, UNIT_TASK_PANTHER_PLAY_BOOMER_BALL, 3);
  p.process_task();
  ASSERT_EQ(queued(p), "ORDER_PANTHER_PLAY_BOOMER_BALL");
  EXPECT_EQ(p.orders[0].run.item, own_ball.item_id);
  // The ball ignores the task's argument of 3, while the prey's order above passes it on as its
  // count.
  EXPECT_EQ(queued_parameter(p), 0);
  EXPECT_EQ(p.use_point_count, 1);
  order_done(p, 1);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1, 1, 1}));
  EXPECT_EQ(p.use_point_count, 0);
}

TEST_F(Panther, WithNoFreeTreeItSleepsOnTheGroundAndTheTreeTaskEndsWithSuccess) {
  UnitPanther& p = animal<UnitPanther>(4, 4);
  run_under_report(p, UNIT_TASK_PANTHER_SLEEP_ON_TREE, 0);
  p.process_task();
  p.process_task();
  // The sleep runs on top of the tree task, which resumes at its last step, 843, once the sleep
  // finishes.
  ASSERT_EQ(p.task.code, UNIT_TASK_ANIMAL_SLEEP);
  EXPECT_EQ(p.task.argument, 0);
  // Whatever the ground sleep gave, the tree task moves on and finishes well.
  p.finish_task(0);
  ASSERT_EQ(p.task.code, UNIT_TASK_PANTHER_SLEEP_ON_TREE);
  EXPECT_EQ(p.task.step, 843);
  p.process_task();
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
  // When it may not sleep either, the task takes itself back and still ends well.
  allow_only(UNIT_TASK_ANIMAL_IDLE_YAWN);
  run_under_report(p, UNIT_TASK_PANTHER_SLEEP_ON_TREE, 0);
  run_task(p, 10);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1, 1}));
}

TEST_F(Panther, AFreeTreeAnywhereInTheZooTakesItUpToSleep) {
  const std::int16_t tree = listed_type(7, 3);
  add_point(tree, 1, "USE_TREE_SLEEP", 1, 0);
  // The cage ends at column 13, so a tree at column 20 shows that the search is not bound to the
  // cage, unlike the one for the cat rock.
  Item& outside = place(tree, 20, 6);  // out of its cage
  UnitPanther& p = animal<UnitPanther>(4, 4);
  run_under_report(p, UNIT_TASK_PANTHER_SLEEP_ON_TREE, 0);
  p.process_task();
  p.process_task();
  ASSERT_EQ(p.order_count, 1);
  EXPECT_EQ(p.orders[0].built_in.code, built_in_code("UNIT_ORDER_SLEEP_ON_TREE"));
  EXPECT_EQ(p.orders[0].built_in.target_id, outside.item_id);
  // The order carries the tree's own first column, not that of the use point one cell east of it.
  EXPECT_EQ(p.orders[0].built_in.x, outside.x1);
  EXPECT_EQ(p.use_point_count, 1);
  order_done(p, 1);
  run_task(p, 10);
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1}));
  EXPECT_EQ(p.use_point_count, 0);
}

TEST_F(Panther, TheCubDrinksATenthOfItsHungerAndIsFedOnlyWhenTheDrinkEndsWell) {
  struct Case {
    float hunger;
    std::int16_t count;
    std::int16_t result;
  };
  // The count is the hunger divided by 10 with the fraction dropped: 79.9 gives 7 and 9.9 gives 0.
  // A count of 0 still queues both orders and still feeds the cub. The third case fails the drink,
  // so hunger and thirst keep their values.
  for (const Case t : {Case{79.9f, 7, 1}, Case{9.9f, 0, 1}, Case{50.0f, 5, 0}}) {
    UnitPanther& mother = animal<UnitPanther>(4, 4, 'F');
    UnitPanther& cub = animal<UnitPanther>(6, 4);
    cub.is_adult = 0;
    cub.hungry_level = t.hunger;
    cub.thirsty_level = 40.0f;
    pair(mother, cub);
    mother.start_task(UNIT_TASK_PANTHER_FEED_CHILD, 0);
    cub.start_task(UNIT_TASK_PANTHER_DRINK_MILK, 0);
    // Both past the walk into position: she waits for the cub's drinking step.
    mother.task.step = 846;
    cub.task.step = 849;
    // The cub is still at 849, its waiting step, so the mother must queue nothing yet.
    mother.process_task();
    EXPECT_EQ(mother.order_count, 0);
    cub.task.step = 850;
    // Her step queues the orders of both animals; the cub's process_task is never called here.
    mother.process_task();
    ASSERT_EQ(queued(mother), "ORDER_FEED_CHILD");
    EXPECT_EQ(queued_parameter(mother), t.count) << t.hunger;
    ASSERT_EQ(queued(cub), "ORDER_DRINK_MILK");
    EXPECT_EQ(queued_parameter(cub), t.count) << t.hunger;
    order_done(cub, t.result);
    EXPECT_EQ(cub.task.step, 851);
    EXPECT_EQ(cub.hungry_level, t.result ? 0.0f : t.hunger);
    EXPECT_EQ(cub.thirsty_level, t.result ? 0.0f : 40.0f);
    EXPECT_EQ((cub.animal_flags & UnitAnimal::FLAG_HAS_EAT) != 0, t.result != 0);
  }
}

TEST_F(Panther, EachSideOfTheSucklingFailsItsWaitOnceThePartnerLeavesThePair) {
  UnitPanther& mother = animal<UnitPanther>(4, 4, 'F');
  UnitPanther& cub = animal<UnitPanther>(6, 4);
  cub.is_adult = 0;
  pair(mother, cub);
  mother.start_task(UNIT_TASK_PANTHER_FEED_CHILD, 0);
  cub.start_task(UNIT_TASK_PANTHER_DRINK_MILK, 0);
  mother.task.step = 845;
  cub.task.step = 849;
  cub.process_task();
  EXPECT_EQ(cub.task.step, 849);  // waits while its mother is engaged
  UnitPanther& other = animal<UnitPanther>(8, 4, 'F');
  // The mother still names the cub, but the cub no longer names her. Her wait must notice this and
  // go straight to her last step, 847, without passing through the feeding step 846.
  cub.partner_id = other.id;  // the cub now names another
  mother.process_task();
  EXPECT_EQ(mother.task.step, 847);
  // The cub's new partner is not feeding it, so its wait fails too and skips the drinking step
  // 850.
  cub.process_task();
  EXPECT_EQ(cub.task.step, 851);
}

class PantherFight : public Panther {
 protected:
  // The own and the attacker's rates differ, so mixing up the two animals changes the sums: with
  // fierceness 50 against 60, anger is 5 + 12 = 17, but swapped it would be 10 + 6 = 16.
  void SetUp() override {
    Panther::SetUp();
    Subspecies& s = species_res.subspecies(1);
    s.angry_attacked_fierceness = 0.1f;
    s.angry_attacked_attacker_fierceness = 0.2f;
    s.injured_attacked_attacker_strength = 0.5f;
    s.injured_attacked_strength = 1.0f;
    s.scared_attacked_fierceness = 0.1f;
    s.scared_attacked_attacker_fierceness = 0.05f;
  }
  static void temper(UnitAnimal& a, float fierceness, float strength) {
    a.fierceness = fierceness;
    a.strength = strength;
  }
};

TEST_F(PantherFight, EachBoutRaisesOnlyItsOwnValuesAndTheFightEndsWhenAnInjuryReaches100) {
  UnitPanther& a = animal<UnitPanther>(4, 4);
  UnitPanther& b = animal<UnitPanther>(6, 4);
  temper(a, 50.0f, 40.0f);
  temper(b, 60.0f, 70.0f);
  pair(a, b);
  a.start_task(UNIT_TASK_PANTHER_CHASING, 0);
  b.start_task(UNIT_TASK_PANTHER_CHASED, 0);
  EXPECT_NE(a.animal_flags & UnitAnimal::FLAG_RUNNING, 0);
  EXPECT_NE(b.animal_flags & UnitAnimal::FLAG_RUNNING, 0);
  // This jumps past the run to the bout. The partner is never stepped in this test, so the bout
  // must not wait for it.
  a.task.step = 860;
  a.process_task();
  ASSERT_EQ(queued(a), "ORDER_ATTACKING");
  EXPECT_FLOAT_EQ(a.angry_level, 50 * 0.1f + 60 * 0.2f);
  EXPECT_FLOAT_EQ(a.injured_level, 35.0f);  // max(70 x 0.5, (70 - 40) x 1)
  EXPECT_FLOAT_EQ(a.scared_level, 50 * 0.1f + 60 * 0.05f);
  EXPECT_EQ(b.injured_level, 0.0f);
  order_done(a, 1);
  // An injury of 35 is below 100, so the same step is kept for another bout.
  EXPECT_EQ(a.task.step, 860);  // another bout
  // A second bout adds 35 again: 90 + 35 = 125 is cut to 100, and reaching 100 moves the task to
  // its last step.
  a.injured_level = 90.0f;
  a.process_task();
  EXPECT_EQ(a.injured_level, 100.0f);  // capped
  order_done(a, 1);
  EXPECT_EQ(a.task.step, 861);
  a.process_task();
  EXPECT_EQ(a.task.code, 0);
  EXPECT_EQ(a.animal_flags & UnitAnimal::FLAG_RUNNING, 0);
}

TEST_F(PantherFight, AChaseWithAnotherClassEndsAfterOneBoutAndAnUnpairedBoutFails) {
  UnitPanther& a = animal<UnitPanther>(4, 4);
  UnitCheetah& c = animal<UnitCheetah>(6, 4);
  temper(a, 50.0f, 40.0f);
  temper(c, 60.0f, 70.0f);
  pair(a, c);
  a.start_task(UNIT_TASK_PANTHER_CHASED, 0);
  a.task.step = 864;
  a.process_task();
  ASSERT_EQ(queued(a), "ORDER_ATTACKING");
  order_done(a, 1);
  // One bout leaves the injury far below 100, yet the chase is over, because the partner is of
  // another class.
  EXPECT_EQ(a.task.step, 865);
  // Unpaired: only its own terms, no order, and the step fails.
  a.start_task(UNIT_TASK_PANTHER_CHASED, 0);
  a.task.step = 864;
  // The first bout raised these levels, so they are reset to let the sums below show the second
  // bout alone.
  a.angry_level = a.injured_level = a.scared_level = 0.0f;
  a.partner_id = 0;
  // Without a partner the attacker's terms drop out: anger and fear each rise by 50 x 0.1 = 5 and
  // the injury stays 0. These own terms are added even though the step fails.
  a.process_task();
  EXPECT_EQ(a.order_count, 0);
  EXPECT_EQ(a.task.step, 865);
  EXPECT_FLOAT_EQ(a.angry_level, 50 * 0.1f);
  EXPECT_EQ(a.injured_level, 0.0f);
  EXPECT_FLOAT_EQ(a.scared_level, 50 * 0.1f);
}

TEST_F(Panther, StretchingAndIdleLyingEndWellWhateverTheirOrderGave) {
  UnitPanther& p = animal<UnitPanther>(4, 4);
  // The count is checked over twelve runs to stay within 5 to 10, and each run's order is reported
  // as failed.
  for (int i = 0; i < 12; ++i) {
    run_under_report(p, UNIT_TASK_PANTHER_IDLE_LIE, 0);
    p.process_task();
    p.process_task();
    ASSERT_EQ(queued(p), "ORDER_PANTHER_IDLE_LIE");
    EXPECT_GE(queued_parameter(p), 5);
    EXPECT_LE(queued_parameter(p), 10);
    order_done(p, 0);
    p.process_task();
  }
  run_under_report(p, UNIT_TASK_PANTHER_STRETCH_BODY, 0);
  p.process_task();
  p.process_task();
  ASSERT_EQ(queued(p), "ORDER_STRETCH_BODY");
  order_done(p, 1);
  p.process_task();
  // Twelve runs of idle lying and one stretch make thirteen results, each of them 1.
  EXPECT_EQ(report->results, std::vector<std::int16_t>(13, 1));
}

}  // namespace
