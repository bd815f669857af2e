// The leopard: its task registry, weather, eating, pairs, fights, items
// and saved block.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/animals/species/species_machine.h"
#include "game/animals/species/unit_cheetah.h"
#include "game/animals/species/unit_leopard.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_array.h"
#include "tests/game/animals/species/small_species_fixture.h"
#include "tests/game/animals/species/species_registry_check.h"

namespace {

constexpr std::int16_t KIND_MEAT = 170, KIND_LOG = 66;

class Leopard : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_LOOK_AROUND", "ORDER_EAT", "ORDER_LEOPARD_PICK_UP_FOOD", "ORDER_LEOPARD_RELEASE_FOOD",
                   "ORDER_ATTACKING", "ORDER_LEOPARD_LICK_CHILDREN", "ORDER_LEOPARD_BEING_LICKED",
                   "ORDER_FEED_CHILD", "ORDER_DRINK_MILK", "ORDER_STRETCH_BODY", "ORDER_LEOPARD_SIT_ON_LOG",
                   "ORDER_LEOPARD_IDLE_LIE"});
    Subspecies& s = species_res.subspecies(1);
    s.angry_attacked_fierceness = 0.1f;
    s.angry_attacked_attacker_fierceness = 0.2f;
    s.injured_attacked_attacker_strength = 0.5f;
    s.injured_attacked_strength = 1.0f;
    s.scared_attacked_fierceness = 0.1f;
    s.scared_attacked_attacker_fierceness = 0.1f;
  }
  // Meat of class 15 liked with `weight`, one eating point west of it.
  Item& meat(int x, int z, int portions, std::uint8_t weight = 10) {
    like_meat(weight);
    const std::int16_t t = add_type(KIND_MEAT, needs_step_class());
    add_point(t, 1, "USE_ANIMAL_EAT", -1, 0);
    item_res.kinds[KIND_MEAT].flags = ITEM_KIND_LIST;
    Item& item = place(t, x, z);
    item.portion_count = static_cast<std::uint8_t>(portions);
    return item;
  }
  static void like_meat(std::uint8_t weight) {
    Subspecies& s = species_res.subspecies(1);
    s.food[0] = {KIND_MEAT, weight};
    s.food_count = 1;
  }
  static std::int16_t needs_step_class() { return ITEM_CLASS_ANIMAL_FOOD; }
  // Pair steps: both units name each other.
  static void pair(Unit& a, Unit& b) {
    a.partner_id = b.id;
    b.partner_id = a.id;
  }
  // Runs the eating to the decision at 642, its look at the food done.
  void to_decision(UnitLeopard& l) {
    l.start_task(UNIT_TASK_LEOPARD_EAT, 0);
    tick(l);
    ASSERT_EQ(l.task.step, STEP_LEOPARD_EAT_CHOOSE);
    l.process_task();
    ASSERT_EQ(queued(l), "ORDER_LOOK_AROUND");
    const std::int16_t loops = queued_parameter(l);
    EXPECT_TRUE(loops >= 2 && loops <= 4) << loops;
    order_done(l, 1);
    ASSERT_EQ(l.task.step, STEP_LEOPARD_EAT_DECIDE);
    l.process_task();
  }
};

// Codes 191-211: each its own kind under its name, for leopards only, with
// its step range (the begin sets the first; the last finishes).
TEST_F(Leopard, EachTaskIsRegisteredOnceWithItsNameClassAndSteps) {
  const SpeciesTaskRow rows[] = {
      {191, "UNIT_TASK_LEOPARD_SLEEP_ON_TREE", 637, 639},       {192, "UNIT_TASK_LEOPARD_EAT", 640, 646},
      {193, "UNIT_TASK_LEOPARD_LICK_CHILDREN", 647, 651},       {194, "UNIT_TASK_LEOPARD_BEING_LICKED", 652, 656},
      {195, "UNIT_TASK_LEOPARD_PLAY_MOM_TAIL", 657, 661},       {196, "UNIT_TASK_LEOPARD_TAIL_BEING_PLAYED", 662, 666},
      {197, "UNIT_TASK_LEOPARD_CLAW_TREE", 667, 669},           {198, "UNIT_TASK_LEOPARD_FEED_CHILD", 670, 673},
      {199, "UNIT_TASK_LEOPARD_DRINK_MILK", 674, 677},          {200, "UNIT_TASK_LEOPARD_STRETCH_BODY", 678, 680},
      {201, "UNIT_TASK_LEOPARD_IDLE_LIE", 681, 683},            {202, "UNIT_TASK_LEOPARD_IDLE_LOOK_AROUND", 684, 684},
      {203, "UNIT_TASK_LEOPARD_CHASING", 685, 688},             {204, "UNIT_TASK_LEOPARD_CHASED", 689, 692},
      {205, "UNIT_TASK_LEOPARD_LIE_ON_CAT_ROCK", 693, 693},     {206, "UNIT_TASK_LEOPARD_PLAY_WITH_SCRATCHING_POST", 694, 696},
      {207, "UNIT_TASK_LEOPARD_WRAP_TAIL", 697, 699},           {208, "UNIT_TASK_LEOPARD_RUB_MOM_HEAD", 700, 703},
      {209, "UNIT_TASK_LEOPARD_RUB_CHILD_HEAD", 704, 707},      {210, "UNIT_TASK_LEOPARD_DIG_WITH_BACK_LEG", 708, 710},
      {211, "UNIT_TASK_LEOPARD_SIT_ON_LOG", 711, 713},
  };
  expect_species_tasks_registered(rows, animal<UnitLeopard>(4, 4), animal<UnitCheetah>(8, 8), LEOPARD_FIRST_STEP,
                                  LEOPARD_LAST_STEP);
}

// Snow: a draw of 70 sends it to its shelter, 71 up a tree; lightning and
// rain to its shelter; nothing when the rules refuse.
TEST_F(Leopard, SnowAt70ShelterAt71TreeAndRainShelters) {
  const auto seed_drawing = [](std::int32_t wanted) {
    for (std::int32_t s = 1;; ++s) {
      util.set_seed(s);
      if (util.random_range(0, 100) == wanted) return s;
    }
  };
  UnitLeopard& l = animal<UnitLeopard>(4, 4);
  util.set_seed(seed_drawing(70));
  EXPECT_EQ(event(l, GO_EVENT_START_SNOW), 1);
  EXPECT_EQ(l.task.code, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER);
  EXPECT_EQ(l.task.argument, SHELTER_WHILE_RAIN_OR_SNOW);
  l.end_all_tasks();
  util.set_seed(seed_drawing(71));
  EXPECT_EQ(event(l, GO_EVENT_START_SNOW), 1);
  EXPECT_EQ(l.task.code, UNIT_TASK_ANIMAL_CLIMB_TREE);
  EXPECT_EQ(l.task.argument, 0);
  l.end_all_tasks();
  for (const std::int32_t code : {GO_EVENT_LIGHTNING, GO_EVENT_START_RAIN}) {
    EXPECT_EQ(event(l, code), 1);
    EXPECT_EQ(l.task.code, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER);
    l.end_all_tasks();
  }
  allow_only(UNIT_TASK_ANIMAL_SIT);
  EXPECT_EQ(event(l, GO_EVENT_START_RAIN), 0);
  EXPECT_EQ(l.task.code, 0);
}

// Alone in its cage it eats where the food is: one portion, hunger gone.
TEST_F(Leopard, AloneItEatsWhereTheFoodIs) {
  Item& food = meat(9, 9, 3);
  UnitLeopard& l = animal<UnitLeopard>(4, 4);
  animal<UnitLeopard>(12, 12);  // a cage-mate 8 tiles away
  l.hungry_level = 64.0f;
  to_decision(l);
  ASSERT_EQ(l.task.step, STEP_LEOPARD_EAT_HERE);
  l.process_task();
  ASSERT_EQ(queued(l), "ORDER_EAT");
  EXPECT_EQ(queued_parameter(l), 6) << "hunger / 10";
  EXPECT_EQ(l.orders[0].run.item, food.item_id);
  order_done(l, 1);
  EXPECT_EQ(l.hungry_level, 0.0f);
  EXPECT_TRUE(l.animal_flags & UnitAnimal::FLAG_HAS_EAT);
  EXPECT_EQ(food.portion_count, 2);
  EXPECT_EQ(l.use_point_count, 0);
  EXPECT_EQ(l.task.step, STEP_LEOPARD_EAT_DONE);
}

// With a cage-mate 5 tiles or nearer it picks the food up, carries it
// (condition 16) to a free spot and eats there.
TEST_F(Leopard, WithACageMateNearItCarriesTheFoodAway) {
  Item& food = meat(9, 9, 3);
  UnitLeopard& l = animal<UnitLeopard>(4, 4);
  animal<UnitLeopard>(9, 4);  // gap 5
  l.hungry_level = 30.0f;
  to_decision(l);
  ASSERT_EQ(l.task.step, STEP_LEOPARD_EAT_PICK_UP);
  l.process_task();
  ASSERT_EQ(queued(l), "ORDER_LEOPARD_PICK_UP_FOOD");
  EXPECT_EQ(l.orders[0].run.item, food.item_id);
  order_done(l, 1);
  EXPECT_EQ(food.portion_count, 2);
  EXPECT_EQ(l.use_point_count, 0) << "the point is given back at the pick-up";
  EXPECT_EQ(l.animation_condition(), 16);
  ASSERT_EQ(l.task.step, STEP_LEOPARD_EAT_CARRY);
  l.process_task();
  ASSERT_EQ(queued(l), "ORDER_LEOPARD_RELEASE_FOOD");
  EXPECT_EQ(queued_parameter(l), 3);
  order_done(l, 1);
  EXPECT_EQ(l.carrying_food, 0);
  EXPECT_EQ(l.hungry_level, 0.0f);
  EXPECT_EQ(food.portion_count, 2) << "the carried portion is the one eaten";
  EXPECT_EQ(l.task.step, STEP_LEOPARD_EAT_DONE);
  // Cut short while carrying, its mouth is empty again.
  l.start_task(UNIT_TASK_LEOPARD_EAT, 0);
  l.carrying_food = 1;
  l.end_all_tasks();
  EXPECT_EQ(l.carrying_food, 0);
}

// A container slot's last portion empties the slot; a loose item's last
// portion takes it out of the zoo.
TEST_F(Leopard, TheLastPortionEmptiesTheSlotOrRemovesTheItem) {
  like_meat(10);
  const std::int16_t t = add_type(KIND_MEAT, ITEM_CLASS_ANIMAL_FOOD);
  item_res.kinds[KIND_MEAT].flags = ITEM_KIND_LIST;
  const std::int16_t dispenser = add_type(ITEM_KIND_FOOD_CONTAINER, 38);
  add_point(dispenser, 1, "USE_ANIMAL_EAT", -1, 0);
  item_res.kinds[ITEM_KIND_FOOD_CONTAINER].flags = ITEM_KIND_LIST;
  auto& container = static_cast<ItemAnimalFood&>(place(dispenser, 8, 8));
  container.set_food(0, t);
  container.food(0)->portion_count = 1;
  UnitLeopard& l = animal<UnitLeopard>(4, 4);
  to_decision(l);
  ASSERT_EQ(l.use_points[0].item_id, container.item_id);
  l.process_task();
  order_done(l, 1);
  EXPECT_EQ(container.food(0), nullptr) << "the slot is emptied";

  Item& food = meat(9, 9, 1);
  const std::int32_t id = food.item_id;
  to_decision(l);
  l.process_task();
  order_done(l, 1);
  EXPECT_TRUE(item_array.is_free(id) || (food.flags & ITEM_MARKED_FOR_REMOVAL)) << "used up and taken away";
}

// Listed food whose weights add up to 0 fails the choice without a draw;
// food of no weight is never drawn beside weighted food.
TEST_F(Leopard, FoodOfWeightZeroIsNeverDrawn) {
  meat(9, 9, 3, 0);
  UnitLeopard& l = animal<UnitLeopard>(4, 4);
  const std::vector<needs_step::PointCandidate> found = species_step::liked_food(l, "USE_ANIMAL_EAT");
  ASSERT_EQ(found.size(), 1u) << "listed food with weight 0 is a candidate";
  const std::int32_t seed = util.get_seed();
  EXPECT_EQ(species_step::draw_food(found), nullptr);
  EXPECT_EQ(util.get_seed(), seed) << "nothing was drawn";
  l.start_task(UNIT_TASK_LEOPARD_EAT, 0);
  tick(l);
  l.process_task();
  EXPECT_EQ(l.order_count, 0);
  EXPECT_EQ(l.task.step, STEP_LEOPARD_EAT_DONE);
  EXPECT_EQ(l.use_point_count, 0);

  std::vector<needs_step::PointCandidate> mixed = found;
  mixed.push_back(found[0]);
  mixed[1].weight = 3;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(species_step::draw_food(mixed), &mixed[1]);
}

// The chaser's bout against another species is its only one; between two
// leopards the bouts go on until an injury reaches 100.
TEST_F(Leopard, AFightEndsAgainstAnotherSpeciesOrAtInjury100) {
  UnitLeopard& l = animal<UnitLeopard>(4, 4);
  UnitCheetah& c = animal<UnitCheetah>(5, 4);
  l.fierceness = 50.0f;
  c.fierceness = 40.0f;
  c.strength = 60.0f;
  l.strength = 50.0f;
  pair(l, c);
  l.start_task(UNIT_TASK_LEOPARD_CHASING, 0);
  EXPECT_TRUE(l.animal_flags & UnitAnimal::FLAG_RUNNING);
  l.task.step = 687;
  l.process_task();
  ASSERT_EQ(queued(l), "ORDER_ATTACKING");
  EXPECT_FLOAT_EQ(l.angry_level, 50.0f * 0.1f + 40.0f * 0.2f);
  EXPECT_FLOAT_EQ(l.injured_level, 60.0f * 0.5f) << "the larger of 30 and (60 - 50) x 1";
  EXPECT_FLOAT_EQ(l.scared_level, 50.0f * 0.1f + 40.0f * 0.1f);
  order_done(l, 1);
  EXPECT_EQ(l.task.step, 688) << "another species: one bout";
  l.process_task();
  EXPECT_EQ(l.task.code, 0);
  EXPECT_FALSE(l.animal_flags & UnitAnimal::FLAG_RUNNING);

  UnitLeopard& m = animal<UnitLeopard>(6, 6);
  l.injured_level = 0.0f;
  pair(l, m);
  l.start_task(UNIT_TASK_LEOPARD_CHASING, 0);
  m.start_task(UNIT_TASK_LEOPARD_CHASED, 0);
  l.task.step = 687;
  l.process_task();
  order_done(l, 1);
  EXPECT_EQ(l.task.step, 687) << "the bout repeats";
  m.injured_level = 100.0f;
  l.process_task();
  order_done(l, 1);
  EXPECT_EQ(l.task.step, 688);
  // Without a valid partner only its own terms are added and the bout fails.
  m.partner_id = 0;
  l.start_task(UNIT_TASK_LEOPARD_CHASING, 0);
  l.task.step = 687;
  l.angry_level = 0.0f;
  l.process_task();
  EXPECT_EQ(l.order_count, 0);
  EXPECT_FLOAT_EQ(l.angry_level, 5.0f);
  EXPECT_EQ(l.task.step, 688);
  l.end_all_tasks();
  m.end_all_tasks();
}

// The leader joins its follower and plays both orders; a follower whose
// leader took another task fails its waiting step and finishes.
TEST_F(Leopard, PairsPlayTogetherAndAFollowerWithoutItsLeaderFinishes) {
  UnitLeopard& mother = animal<UnitLeopard>(4, 4, 'F');
  UnitLeopard& cub = animal<UnitLeopard>(6, 4);
  cub.is_adult = 0;
  cub.hungry_level = 47.0f;
  cub.thirsty_level = 30.0f;
  cub.animal_flags |= UnitAnimal::FLAG_HAS_EAT;
  pair(mother, cub);
  mother.start_task(UNIT_TASK_LEOPARD_FEED_CHILD, 0);
  cub.start_task(UNIT_TASK_LEOPARD_DRINK_MILK, 0);
  mother.task.step = 672;  // S3, as after the walk into position
  cub.task.step = 675;
  mother.process_task();
  EXPECT_EQ(mother.order_count, 0) << "waits for the cub at its S3";
  cub.task.step = 676;
  mother.process_task();
  ASSERT_EQ(queued(mother), "ORDER_FEED_CHILD");
  EXPECT_EQ(queued_parameter(mother), 4);
  ASSERT_EQ(queued(cub), "ORDER_DRINK_MILK");
  EXPECT_EQ(queued_parameter(cub), 4);
  EXPECT_EQ(cub.orders[0].run.parameter2, mother.id);
  order_done(cub, 1);
  EXPECT_EQ(cub.hungry_level, 0.0f);
  EXPECT_EQ(cub.thirsty_level, 0.0f);
  EXPECT_FALSE(cub.animal_flags & UnitAnimal::FLAG_HAS_EAT);

  mother.start_task(UNIT_TASK_LEOPARD_LICK_CHILDREN, 0);
  cub.start_task(UNIT_TASK_LEOPARD_BEING_LICKED, 0);
  pair(mother, cub);
  cub.task.step = 654;  // S2: waits for the leader
  cub.process_task();
  EXPECT_EQ(cub.task.step, 654);
  mother.start_task(UNIT_TASK_LEOPARD_STRETCH_BODY, 0);
  mother.partner_id = cub.id;  // still named, but in another task
  cub.process_task();
  EXPECT_EQ(cub.task.step, 656);
  cub.process_task();
  EXPECT_NE(cub.task.code, UNIT_TASK_LEOPARD_BEING_LICKED);
  mother.end_all_tasks();
}

// A pair of five steps passes S0 and S1 by itself; at S2 the leader walks
// both into position when the follower waits there.
TEST_F(Leopard, AFiveStepPairReachesItsJoin) {
  UnitLeopard& mother = animal<UnitLeopard>(4, 4, 'F');
  UnitLeopard& cub = animal<UnitLeopard>(7, 4);
  cub.is_adult = 0;
  pair(mother, cub);
  mother.start_task(UNIT_TASK_LEOPARD_TAIL_BEING_PLAYED, 0);
  cub.start_task(UNIT_TASK_LEOPARD_PLAY_MOM_TAIL, 0);
  for (int i = 0; i < 3; ++i) cub.process_task();
  EXPECT_EQ(cub.task.step, 659) << "waits at S2";
  mother.process_task();
  mother.process_task();
  ASSERT_EQ(mother.task.step, 664);
  mother.process_task();
  EXPECT_EQ(mother.suspended_count, 1) << "the join puts the pair task aside for the walk";
  EXPECT_EQ(mother.suspended[0].code, UNIT_TASK_LEOPARD_TAIL_BEING_PLAYED);
  EXPECT_EQ(cub.suspended_count, 1);
  mother.end_all_tasks();
  cub.end_all_tasks();
}

// A leopard still up on its log when the task ends is set on the ground
// at its use point's cell, or beside it when that is taken.
TEST_F(Leopard, OffTheLogItIsPutBackOnTheGround) {
  const std::int16_t log = listed_type(KIND_LOG, 20);
  add_point(log, 1, "USE_LOG_LEOPARD", 0, 1);
  Item& item = place(log, 8, 8);
  UnitLeopard& l = animal<UnitLeopard>(4, 4);
  for (const bool blocked : {false, true}) {
    l.set_position(4, 4);
    UnitLeopard* other = blocked ? &animal<UnitLeopard>(8, 9) : nullptr;
    l.start_task(UNIT_TASK_LEOPARD_SIT_ON_LOG, 2);
    tick(l);
    l.process_task();
    ASSERT_EQ(queued(l), "ORDER_LEOPARD_SIT_ON_LOG");
    EXPECT_EQ(l.orders[0].run.item, item.item_id);
    l.clear_orders();
    l.unmark_occupancy();  // up on the log
    l.end_all_tasks();
    EXPECT_TRUE(l.flags & Unit::FLAG_OCCUPANCY_MARKED);
    EXPECT_EQ(l.use_point_count, 0);
    if (!other) {
      EXPECT_EQ(l.tile_x, 8);
      EXPECT_EQ(l.tile_z, 9);
    } else {
      EXPECT_FALSE(l.tile_x == 8 && l.tile_z == 9) << "the cell is taken";
      EXPECT_LE(std::abs(l.tile_x - 8) + std::abs(l.tile_z - 9), 10);
    }
  }
}

// Its block: a reserved word of 0, then whether it carries food.
TEST_F(Leopard, TheBlockKeepsWhetherItCarriesFood) {
  UnitLeopard a;
  a.carrying_food = 1;
  std::uint8_t block[UnitLeopard::LEOPARD_BLOCK_SIZE] = {9, 9, 9, 9, 9};
  ASSERT_EQ(a.own_block_size(), 5);
  a.write_own_block(block);
  EXPECT_EQ(block[0] | block[1] | block[2] | block[3], 0);
  EXPECT_EQ(block[4], 1);
  UnitLeopard b;
  EXPECT_TRUE(b.read_own_block(block));
  EXPECT_EQ(b.carrying_food, 1);
  EXPECT_EQ(b.animation_condition(), 16);
}

}  // namespace
