// The step patterns the species tasks share, seen through bear tasks: the
// standard step-done rule, the water check in deep water and on dry land,
// the partner steps waiting for and failing without a partner, the
// walk-around fallback and the item choice.
#include <gtest/gtest.h>

#include "game/animals/species/species_steps.h"
#include "game/animals/species/species_task.h"
#include "game/animals/tasks/animal_life_task.h"
#include "tests/game/animals/species/bear_map.h"

namespace {

using SpeciesSteps = BearMap;

// First and last only succeed; success walks the steps, a working step's
// failure jumps to the last, a failure at the first or the last stays.
TEST_F(SpeciesSteps, TheStandardRuleWalksTheStepsAndJumpsToTheLastOnFailure) {
  UnitBear& b = bear(6, 6);
  b.start_task(UNIT_TASK_BEAR_IDLE_LIE, 0);  // 172-175
  struct Case {
    std::int32_t from;
    std::int16_t result;
    std::int32_t to;
  };
  for (const Case c : {Case{172, 1, 173}, Case{173, 1, 174}, Case{174, 1, 175}, Case{172, 0, 172},
                       Case{173, 0, 175}, Case{174, 0, 175}, Case{175, 0, 175}}) {
    b.task.step = c.from;
    species_step::standard_step_done(b, c.result, 172, 175);
    EXPECT_EQ(b.task.step, c.to) << c.from << " with " << c.result;
  }
  b.task.step = 175;
  species_step::standard_step_done(b, 1, 172, 175);
  EXPECT_EQ(b.task.code, 0) << "the last step's success finishes";
}

// On dry land the check succeeds at once; in deep water the bear walks to
// the nearest dry tile and the check succeeds too, so the act after it is
// skipped; with no dry tile at all the step fails.
TEST_F(SpeciesSteps, TheWaterCheckWalksOutOfDeepWaterOnly) {
  UnitBear& dry = bear(10, 6);
  dry.start_task(UNIT_TASK_BEAR_IDLE_LIE, 0);
  dry.task.step = 173;
  species_step::water_check(dry);
  EXPECT_EQ(dry.task.step, 174);
  EXPECT_EQ(dry.order_count, 0);

  under_water(2, 2, 7, 13);
  UnitBear& wet = bear(4, 6);
  wet.start_task(UNIT_TASK_BEAR_IDLE_LIE, 0);
  wet.task.step = 173;
  species_step::water_check(wet);
  EXPECT_EQ(wet.task.step, 174);
  ASSERT_EQ(queued(wet), "built-in 3");
  EXPECT_EQ(wet.orders[0].built_in.x, 9) << "the nearest dry tile";
  order_done(wet, 1);
  EXPECT_EQ(wet.task.step, 175) << "the lying is skipped";

  under_water(0, 0, zoo->width - 1, zoo->height - 1);
  UnitBear& sunk = bear(12, 12);
  sunk.start_task(UNIT_TASK_BEAR_IDLE_LIE, 0);
  sunk.task.step = 173;
  species_step::water_check(sunk);
  EXPECT_EQ(sunk.task.code, 0) << "no dry tile: the step fails and the task runs out";
  EXPECT_EQ(sunk.order_count, 0);
}

// A partner at another step is waited for; a partner that no longer names
// this bear, or is gone, fails the step; at the right step both act.
TEST_F(SpeciesSteps, PartnerStepsWaitForThePartnerAndFailWithoutOne) {
  UnitBear& a = bear(5, 6);
  UnitBear& b = bear(8, 6);
  a.start_task(UNIT_TASK_BEAR_TOUCH_OTHER_WITH_HEAD, 3);
  b.start_task(UNIT_TASK_BEAR_TOUCH_OTHER_WITH_HEAD, 0);
  a.partner_id = b.id;
  b.partner_id = a.id;
  a.task.step = 155;
  b.task.step = 154;
  update(a);
  EXPECT_EQ(a.task.step, 155) << "waits";
  EXPECT_EQ(a.order_count, 0);
  b.task.step = 155;
  update(a);
  EXPECT_EQ(queued(a), "ORDER_BEAR_TOUCH_HEAD1");
  EXPECT_EQ(queued_direction(a), b.id);
  EXPECT_EQ(queued(b), "ORDER_BEAR_TOUCH_HEAD2");
  EXPECT_EQ(queued_direction(b), a.id);
  EXPECT_EQ(table_run(b)->parameter1, 3) << "the first bear's argument";
  a.clear_orders();
  b.clear_orders();

  b.partner_id = 0;
  update(a);
  EXPECT_EQ(a.task.step, 156) << "its partner names another";
  EXPECT_EQ(species_step::valid_partner(a), nullptr);

  // The young one waits at its steps for its mother; alone, it fails.
  UnitBear& young = bear(10, 10, 2, false);
  young.start_task(UNIT_TASK_BEAR_DRINK_MILK, 0);
  young.partner_id = a.id;
  a.partner_id = young.id;
  a.task.step = 152;
  young.task.step = 169;
  update(young);
  EXPECT_EQ(young.task.step, 169);
  a.partner_id = 0;
  update(young);
  EXPECT_EQ(young.task.step, 171);
}

// The mother feeds once the young one stands at its drinking step; the
// milk stills the young one's hunger and thirst.
TEST_F(SpeciesSteps, AMotherFeedsHerYoungAtTheDrinkingStep) {
  UnitBear& mother = bear(5, 6, 2);
  UnitBear& young = bear(7, 6, 2, false);
  mother.start_task(UNIT_TASK_BEAR_FEED_CHILD, 0);
  young.start_task(UNIT_TASK_BEAR_DRINK_MILK, 0);
  mother.partner_id = young.id;
  young.partner_id = mother.id;
  young.hungry_level = 42.0f;
  young.thirsty_level = 30.0f;
  mother.task.step = 165;
  young.task.step = 170;
  update(mother);
  ASSERT_EQ(queued(mother), "ORDER_FEED_CHILD");
  EXPECT_EQ(table_run(mother)->parameter1, 8) << "hunger / 5";
  ASSERT_EQ(queued(young), "ORDER_BEAR_DRINK_MILK");
  EXPECT_EQ(queued_direction(young), mother.id);
  order_done(young, 1);
  EXPECT_EQ(young.hungry_level, 0.0f);
  EXPECT_EQ(young.thirsty_level, 0.0f);
  EXPECT_TRUE(young.animal_flags & UnitAnimal::FLAG_HAS_EAT);
  EXPECT_EQ(young.task.step, 171);
}

// Branches: with none in the zoo the bear walks around when the draw stays
// within the walk chance, and the task runs out otherwise.
TEST_F(SpeciesSteps, WithoutAnItemTheWalkAroundFallbackTakesOver) {
  BearStandIn& walk = stand_in(UNIT_TASK_ANIMAL_WALK_AROUND, 1);
  UnitBear& b = bear(6, 6);
  unit_constants.unit.fwalkcha = 100.0f;
  b.start_task(UNIT_TASK_BEAR_PLAY_WITH_BRANCHES, 0);
  update(b);
  update(b);
  EXPECT_EQ(walk.starts, (std::vector<std::int32_t>{0}));
  run_through(b);
  EXPECT_EQ(b.task.code, 0);

  unit_constants.unit.fwalkcha = -1.0f;
  b.start_task(UNIT_TASK_BEAR_PLAY_WITH_BRANCHES, 0);
  update(b);
  update(b);
  EXPECT_EQ(b.task.step, 185);
  EXPECT_EQ(walk.starts.size(), 1u);
}

// Toys of the cage: only those of the kind standing in the cage's area
// with a free place of the name; the place is reserved and given back.
TEST_F(SpeciesSteps, TheItemChoiceTakesAFreePlaceOnAToyOfTheCage) {
  const std::int16_t post = add_type(140, 20), other = add_type(141, 20);
  for (const std::int16_t t : {post, other}) add_point(t, 1, "USE_SCRATCHP_BEAR", 0, 1);
  item_res.kinds[140].flags = item_res.kinds[141].flags = ITEM_KIND_LIST;
  Item& inside = add_item(post, 8, 8);
  Item& wrong_kind = add_item(other, 9, 4);
  Item& outside = add_item(post, 16, 16);
  for (Item* i : {&inside, &wrong_kind, &outside}) zoo->register_item(*i);
  UnitBear& b = bear(4, 4);
  for (int round = 0; round < 5; ++round) {
    b.start_task(UNIT_TASK_BEAR_PLAY_WITH_SCRATCHING_POST, 6);
    update(b);
    update(b);
    ASSERT_EQ(queued(b), "ORDER_BEAR_PLAY_SCRATCHING_POST");
    EXPECT_EQ(table_run(b)->item, inside.item_id);
    EXPECT_EQ(table_run(b)->parameter1, 6);
    EXPECT_EQ(b.use_point_count, 1);
    b.cancel_all();
    b.end_all_tasks();
    EXPECT_EQ(b.use_point_count, 0);
  }
  // Taken by another: nothing to play with.
  UnitBear& rival = bear(5, 5);
  std::int16_t point = 0, position = 0;
  ASSERT_TRUE(rival.find_use_point(inside, &point, &position, "USE_SCRATCHP_BEAR"));
  rival.reserve_use_point(inside, point, position);
  b.start_task(UNIT_TASK_BEAR_PLAY_WITH_SCRATCHING_POST, 0);
  EXPECT_TRUE(run_through(b).empty());
}

}  // namespace
