// The bear's tasks: digging on its own ground, scratching out of deep
// water, eating its way, the pair tasks, the polar bear on the ice and at
// the drink stall, its weather reactions and its saved block.
#include <gtest/gtest.h>

#include <cstdarg>

#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/data/message_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/messages/message_hooks.h"
#include "game/objects/game_object.h"
#include "game/objects/item_animal_food.h"
#include "tests/game/animals/species/bear_map.h"

namespace {

constexpr std::int16_t COND_PBEAR_LIE = 9, COND_CARRYING_FOOD_WITH_MOUTH = 16;
constexpr std::int16_t KIND_FISH = 150;

using BearTasks = BearMap;

// The messages posted: type and text.
struct Posted : MessageHooks {
  int firm_count() override { return 1; }
  std::int16_t firm_post_message(int, std::int16_t type, std::int32_t, const char* text) override {
    messages.emplace_back(type, text);
    return static_cast<std::int16_t>(messages.size());
  }
  std::vector<std::pair<int, std::string>> messages;
};

// Where each subspecies digs: the brown bears on class 1 only, the polar
// bear on ice (7 or 14) only; the walk and the dig both keep to it.
TEST_F(BearTasks, EachSubspeciesDigsOnlyOnItsOwnGround) {
  struct Case {
    std::int16_t subspecies;
    int ground;
    bool digs;
  };
  for (const Case c : {Case{2, 1, true}, Case{3, 1, true}, Case{4, 1, false}, Case{2, 7, false},
                       Case{3, 14, false}, Case{4, 7, true}, Case{4, 14, true}, Case{4, 5, false},
                       Case{2, 5, false}}) {
    paint(0, 0, zoo->width, zoo->height, c.ground);
    UnitBear& b = bear(6, 6, c.subspecies);
    b.start_task(UNIT_TASK_BEAR_DIG, 4);
    update(b);
    update(b);
    if (!c.digs) {
      EXPECT_EQ(b.task.step, 145) << c.subspecies << " on " << c.ground;
      EXPECT_EQ(b.order_count, 0);
    } else {
      ASSERT_EQ(b.task.step, 143);
      EXPECT_EQ(queued(b), "built-in 3") << "a walk";
      order_done(b, 1);
      update(b);
      EXPECT_EQ(queued(b), "ORDER_DIG") << c.subspecies << " on " << c.ground;
      EXPECT_EQ(table_run(b)->parameter1, 4);
    }
    b.cancel_all();
    b.end_all_tasks();
    remove_last();
  }
  // Walked onto its ground but standing by other ground: no digging.
  paint(0, 0, zoo->width, zoo->height, 1);
  paint(6, 6, 6, 6, 7);
  UnitBear& b = bear(6, 6, 2);
  b.start_task(UNIT_TASK_BEAR_DIG, 0);
  update(b);
  b.task.step = 144;
  update(b);
  EXPECT_EQ(b.task.step, 145);
  EXPECT_EQ(b.order_count, 0);
}

TEST_F(BearTasks, ABearInDeepWaterWalksOutAndEndsWithoutScratching) {
  under_water(2, 2, 7, 13);
  UnitBear& wet = bear(4, 6);
  wet.start_task(UNIT_TASK_BEAR_SCRATCH, 2);
  const std::vector<std::string> orders = run_through(wet);
  EXPECT_EQ(wet.task.code, 0);
  EXPECT_EQ(orders, (std::vector<std::string>{"built-in 3"})) << "only the walk out";

  UnitBear& dry = bear(10, 6);
  dry.start_task(UNIT_TASK_BEAR_SCRATCH, 2);
  EXPECT_EQ(run_through(dry), (std::vector<std::string>{"ORDER_BEAR_SCRATCH_EAR"}));
  EXPECT_EQ(dry.task.code, 0);
}

class BearEating : public BearMap {
 protected:
  // A fish of class 15 with one eating point beside it, liked by the bears.
  Item& fish(int x, int z, int portions) {
    const std::int16_t t = add_type(KIND_FISH, ITEM_CLASS_ANIMAL_FOOD);
    add_point(t, 1, "USE_ANIMAL_EAT", -1, 0);
    item_res.kinds[KIND_FISH].flags = ITEM_KIND_LIST;
    for (std::int16_t s = 1; s <= UnitBear::POLAR_BEAR; ++s) {
      species_res.subspecies(s).food[0] = {KIND_FISH, 0};
      species_res.subspecies(s).food_count = 1;
    }
    Item& item = add_item(t, x, z);
    zoo->register_item(item);
    item.portion_count = static_cast<std::int16_t>(portions);
    return item;
  }
};

// Food liked with weight 0 is still picked; the bear carries it (COND 16)
// until the eating ends; with no free tile within 10 it eats where it stands.
TEST_F(BearEating, TheBearCarriesItsFoodUntilTheMealEnds) {
  Item& food = fish(6, 6, 3);
  UnitBear& b = bear(4, 6);
  b.hungry_level = 57.0f;
  b.start_task(UNIT_TASK_BEAR_EAT, 0);
  update(b);
  update(b);
  ASSERT_EQ(queued(b), "ORDER_BEAR_PICK_UP_FOOD");
  EXPECT_EQ(table_run(b)->target_x, food.x1);
  EXPECT_NE(b.animation_condition(), COND_CARRYING_FOOD_WITH_MOUTH);
  // Picked up; now every other tile of the map is taken.
  block(0, 0, zoo->width - 1, zoo->height - 1);
  order_done(b, 1);
  EXPECT_EQ(b.animation_condition(), COND_CARRYING_FOOD_WITH_MOUTH);
  update(b);  // no free tile: it eats here
  EXPECT_EQ(b.task.step, 203);
  EXPECT_EQ(b.order_count, 0);
  update(b);
  ASSERT_EQ(queued(b), "ORDER_BEAR_EAT");
  EXPECT_EQ(table_run(b)->parameter1, 5) << "hunger / 10";
  EXPECT_EQ(b.animation_condition(), COND_CARRYING_FOOD_WITH_MOUTH);
  order_done(b, 1);
  EXPECT_NE(b.animation_condition(), COND_CARRYING_FOOD_WITH_MOUTH);
  EXPECT_EQ(b.hungry_level, 0.0f);
  EXPECT_TRUE(b.animal_flags & UnitAnimal::FLAG_HAS_EAT);
  update(b);
  EXPECT_EQ(b.task.code, 0);
  EXPECT_EQ(b.use_point_count, 0);
}

// With room it walks off first; a task cut short leaves no food in its mouth.
TEST_F(BearEating, ABearWithRoomWalksOffAndAnInterruptedMealEmptiesItsMouth) {
  fish(6, 6, 3);
  UnitBear& b = bear(4, 6);
  b.start_task(UNIT_TASK_BEAR_EAT, 0);
  update(b);
  update(b);
  order_done(b, 1);
  update(b);
  EXPECT_EQ(queued(b), "built-in 3") << "a walk to a spot near by";
  EXPECT_TRUE(b.carrying_food);
  b.cancel_all();
  b.end_all_tasks();
  EXPECT_FALSE(b.carrying_food);
  EXPECT_NE(b.animation_condition(), COND_CARRYING_FOOD_WITH_MOUTH);
}

TEST_F(BearEating, NoFoodInTheCageEndsTheMealAtOnce) {
  UnitBear& b = bear(4, 6);
  b.start_task(UNIT_TASK_BEAR_EAT, 0);
  EXPECT_TRUE(run_through(b).empty());
  EXPECT_EQ(b.task.code, 0);
}

// Lightning: 71 of the 101 draws 0..100 bring a reaction; a polar bear
// roars or paces evenly, a brown bear only roars.
TEST_F(BearTasks, LightningStirsMostDrawsAndAPolarBearRoarsOrPaces) {
  BearStandIn& roar = stand_in(UNIT_TASK_ANIMAL_IDLE_ROAR, 1);
  BearStandIn& pace = stand_in(UNIT_TASK_BEAR_PACE_BACK_N_FORTH_SWING_HEAD, 1);
  UnitBear& brown = bear(4, 4, 2);
  UnitBear& polar = bear(8, 8, UnitBear::POLAR_BEAR);
  int brown_reactions = 0, polar_reactions = 0;
  const int draws = 2000;
  for (int i = 0; i < draws; ++i) {
    brown_reactions += post_game_object_event(&brown, GO_EVENT_LIGHTNING);
    brown.end_all_tasks();
    polar_reactions += post_game_object_event(&polar, GO_EVENT_LIGHTNING);
    polar.end_all_tasks();
  }
  EXPECT_NEAR(brown_reactions, draws * 71 / 101, 80);
  EXPECT_NEAR(polar_reactions, draws * 71 / 101, 80);
  EXPECT_EQ(static_cast<int>(roar.starts.size() + pace.starts.size()), brown_reactions + polar_reactions);
  EXPECT_NEAR(static_cast<int>(pace.starts.size()), polar_reactions / 2, 70);
  EXPECT_EQ(static_cast<int>(roar.starts.size()) - brown_reactions, polar_reactions - static_cast<int>(pace.starts.size()));
  for (const std::int32_t a : roar.starts) EXPECT_EQ(a, 0);
}

TEST_F(BearTasks, SnowSendsTheBearToItsShelter) {
  BearStandIn& shelter = stand_in(UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER, 1);
  UnitBear& b = bear(4, 4);
  EXPECT_EQ(post_game_object_event(&b, GO_EVENT_START_SNOW), 1);
  EXPECT_EQ(b.task.code, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER);
  EXPECT_EQ(shelter.starts, (std::vector<std::int32_t>{SHELTER_WHILE_RAIN_OR_SNOW}));
  // Inside an item it may start nothing.
  b.end_all_tasks();
  b.inside_item = 1;
  EXPECT_EQ(post_game_object_event(&b, GO_EVENT_START_SNOW), 0);
  b.inside_item = 0;
}

// A polar bear facing a diagonal turns to the even direction below it.
TEST_F(BearTasks, APolarBearOnTheIceFirstSquaresItselfToTheGrid) {
  paint(0, 0, zoo->width, zoo->height, 7);
  for (const std::uint8_t facing : {std::uint8_t{32}, std::uint8_t{96}, std::uint8_t{160}, std::uint8_t{224},
                                    std::uint8_t{64}}) {
    UnitBear& b = bear(8, 8, UnitBear::POLAR_BEAR);
    b.start_task(UNIT_TASK_POLAR_BEAR_LIE_ON_ICE, 0);
    update(b);
    update(b);
    ASSERT_EQ(queued(b), "built-in 3") << "to the ice";
    order_done(b, 1);
    b.facing.set_raw(facing);
    update(b);
    if (facing / 32 % 2 == 1) {
      ASSERT_EQ(queued(b), "built-in 2") << int(facing);
      EXPECT_EQ(b.orders[0].built_in.parameter, facing / 32 - 1);
    } else {
      EXPECT_EQ(b.task.step, 230) << "already square";
    }
    b.cancel_all();
    b.end_all_tasks();
    remove_last();
  }
}

// On the ice the bear lies down three tiles ahead and shows COND 9 while it
// slides; off the ice the lying down fails and the task ends.
TEST_F(BearTasks, APolarBearSlidesOnlyOverIce) {
  paint(0, 0, zoo->width, zoo->height, 14);
  UnitBear& b = bear(8, 8, UnitBear::POLAR_BEAR);
  b.start_task(UNIT_TASK_POLAR_BEAR_LIE_ON_ICE, 0);
  update(b);
  b.task.step = 230;
  b.facing.set_raw(0);
  update(b);
  EXPECT_EQ(queued(b), "ORDER_PBEAR_LIE_ON_ICE");
  EXPECT_EQ(b.tile_x, 11) << "put three tiles ahead";
  b.clear_orders();
  b.task.step = 233;
  EXPECT_EQ(b.animation_condition(), COND_PBEAR_LIE);
  update(b);
  ASSERT_EQ(queued(b), "built-in 3");
  EXPECT_EQ(b.orders[0].built_in.move_flags, 3);

  paint(0, 0, zoo->width, zoo->height, 1);
  b.clear_orders();
  b.task.step = 230;
  update(b);
  EXPECT_EQ(b.task.step, 238);
}

// The stall of kind 94 nearest the bear is robbed, the zoo hears of it, the
// bear drinks some tiles away (COND 16 meanwhile) and its thirst is gone.
TEST_F(BearTasks, APolarBearStealsFromTheNearestWorkingStall) {
  const std::int16_t stall = add_type(94, 9);
  add_point(stall, 1, "POLAR_BEAR_STEAL_COLA", 0, 1);
  item_res.kinds[94].flags = ITEM_KIND_LIST;
  Item& far = add_item(stall, 16, 6);
  Item& near = add_item(stall, 10, 6);
  Item& broken = add_item(stall, 7, 6);
  for (Item* i : {&far, &near, &broken}) zoo->register_item(*i);
  broken.damage = 100.0f;
  std::strcpy(item_res[stall].display_name, "Cola");
  std::string rows = "CATEGORY:C:8,URGENCY:C:8,PERIOD:C:8,SPEAKER:C:8,KEY:C:16,TITLE:C:64,TEXT:C:254,FLAG:C:1,"
                     "NOREPEAT:C:1,OPENONLY:C:1,THRESHA:N:6,THRESHB:N:6,EXPLAIN:C:254\n";
  for (int t = 1; t <= 60; ++t) rows += "ANIMAL,URGENT,SKIP,,M" + std::to_string(t) + ",T,%s took from %s,Y,N,N,0,0,\n";
  TableImage table(rows);
  message_res.load(table.table);
  Posted posted;
  set_message_hooks(&posted);
  Group* group = group_array.get(group_array.create_group(0.0f));
  zoo->group_id = group->id();
  firm_array.create(zoo->id, "Zoo");
  UnitBear& b = bear(4, 6, UnitBear::POLAR_BEAR);
  b.set_name("Nanuk");
  b.thirsty_level = 80.0f;
  BearStandIn& walk = stand_in(UNIT_TASK_ANIMAL_WALK_AROUND, 1);
  b.start_task(UNIT_TASK_POLAR_BEAR_STEAL_COKA_COLA, 0);
  update(b);
  update(b);
  ASSERT_EQ(queued(b), "ORDER_PBEAR_STEAL_COLA");
  EXPECT_EQ(table_run(b)->item, near.item_id);
  order_done(b, 1);
  ASSERT_EQ(posted.messages.size(), 1u);
  EXPECT_EQ(posted.messages[0].first, 58);
  EXPECT_EQ(posted.messages[0].second, "Nanuk took from Cola");
  set_message_hooks(nullptr);
  message_res.release();
  firm_array.release();
  group_array.release();
  EXPECT_EQ(b.task.step, STEP_PBEAR_DRINK_COLA);
  EXPECT_EQ(b.animation_condition(), COND_CARRYING_FOOD_WITH_MOUTH);
  update(b);
  ASSERT_EQ(queued(b), "ORDER_PBEAR_DRINK_COLA");
  EXPECT_GE(table_run(b)->parameter1, 3);
  EXPECT_LE(table_run(b)->parameter1, 5);
  order_done(b, 1);
  EXPECT_EQ(b.thirsty_level, 0.0f);
  update(b);
  EXPECT_EQ(walk.starts.size(), 1u);
  run_through(b);
  EXPECT_EQ(b.task.code, 0);
  EXPECT_EQ(b.use_point_count, 0);
}

TEST_F(BearTasks, TheBearSavesWhetherItCarriesFood) {
  UnitBear b;
  b.carrying_food = 1;
  std::uint8_t block[UnitBear::BEAR_BLOCK_SIZE] = {};
  ASSERT_EQ(b.own_block_size(), 1);
  b.write_own_block(block);
  EXPECT_EQ(block[0], 1);
  UnitBear c;
  EXPECT_TRUE(c.read_own_block(block));
  EXPECT_EQ(c.carrying_food, 1);
  block[0] = 2;
  EXPECT_FALSE(c.read_own_block(block)) << "only 0 or 1";
  EXPECT_EQ(c.carrying_food, 1);
}

}  // namespace
