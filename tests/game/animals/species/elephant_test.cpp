// The elephant: its herd leader and spot, the herd's walks and bath, the
// street lamps it pulls up and the reach of its water spray.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/animals/species/unit_elephant.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/data/order_res.h"
#include "game/objects/game_object.h"
#include "game/units/order_record.h"
#include "tests/game/animals/life_task_map.h"
#include "tests/support/test_orders.h"

namespace {

// Drives elephant tasks by hand on a small test map and checks the task step, the queued order and
// what the animal holds or saves. Tests start a task, or set its step directly, then call
// process_task to make the elephant queue an order. Where an order has to finish, order_done
// empties the queue and reports a result, so no walk or animation is really played. Order names
// must be defined before a task can queue them, and the order table they share is released after
// each test.
constexpr std::uint16_t IS_LEADER = 62;

class ElephantTest : public LifeTaskMap {
 protected:
  void TearDown() override {
    order_res.release();
    LifeTaskMap::TearDown();
  }
  // A smaller birth date means an older animal, so a test picks its leader through born: 100 leads
  // 900.
  UnitElephant& elephant(std::int16_t x, std::int16_t z, std::uint32_t born = 1000) {
    UnitElephant& e = animal<UnitElephant>(x, z);
    e.birth_date = born;
    return e;
  }
  static void define_order(const char* name) {
    define_test_order(name);
  }
  // The queued order: the table order's name, else "move" for a walk.
  static std::string queued(const Unit& u) {
    // Searches from the newest order back, so a table order queued behind a walk is the one
    // reported.
    for (int i = u.order_count - 1; i >= 0; --i)
      if (u.orders[i].kind == OrderRecord::TABLE && u.orders[i].run.definition)
        return u.orders[i].run.definition->name;
    // Any queue without a named table order reads as "move", so this answer alone does not prove
    // that the order is a walk.
    return u.order_count > 0 ? "move" : "none";
  }
  static void order_done(Unit& u, std::int16_t result) {
    // The queue is emptied before the result is reported, so whatever the task queues in response
    // survives. The unit stays on its tile, even when a walk is reported as done.
    u.clear_orders();
    u.step_done(result);
  }
  // The walk's target of a unit that has just been given one.
  static void walk_target(const Unit& u, std::int16_t& x, std::int16_t& z) {
    // Reads the first order unchecked: a walk must be queued, and older orders cleared, or the
    // values belong to something else.
    x = u.orders[0].built_in.x;
    z = u.orders[0].built_in.z;
  }
};

TEST_F(ElephantTest, TheOldestLeadsAndOfEqualAgeTheLaterInTheCageList) {
  UnitElephant& young = elephant(3, 3, 900);
  UnitElephant& old = elephant(6, 6, 500);
  UnitElephant& twin = elephant(9, 9, 500);
  for (UnitElephant* e : {&young, &old, &twin}) EXPECT_EQ(e->herd_leader(), &twin);
  EXPECT_EQ(twin.species_value(IS_LEADER), 1.0f);
  EXPECT_EQ(old.species_value(IS_LEADER), 0.0f);
  EXPECT_EQ(young.species_value(IS_LEADER), 0.0f);
  // One unit younger is enough to lose the lead: 501 against 500 leaves old as the only oldest.
  twin.birth_date = 501;
  EXPECT_EQ(young.herd_leader(), &old);
  // Outside every exhibit an elephant leads itself.
  UnitElephant& stray = elephant(18, 18, 2000);
  EXPECT_EQ(stray.herd_leader(), &stray);
  EXPECT_EQ(stray.species_value(IS_LEADER), 1.0f);
}

TEST_F(ElephantTest, TheSpotIsSavedInFourBytesAndANewOneCountsAsSet) {
  UnitElephant& e = elephant(4, 4);
  EXPECT_TRUE(e.spot_set()) << "(0, 0) from the constructor";
  ASSERT_EQ(e.own_block_size(), 4);
  // As 16-bit values, low byte first, -1 gives FF FF and 300 (0x012C) gives 2C 01. The mixed signs
  // also prepare the check below that a single negative coordinate still counts as set.
  e.set_spot(-1, 300);
  std::uint8_t block[4] = {};
  e.write_own_block(block);
  EXPECT_EQ(block[0], 0xFF);
  EXPECT_EQ(block[1], 0xFF);
  EXPECT_EQ(block[2], 300 & 0xFF);
  EXPECT_EQ(block[3], 300 >> 8);
  UnitElephant& copy = elephant(6, 6);
  ASSERT_TRUE(copy.read_own_block(block));
  EXPECT_EQ(copy.spot_x, -1);
  EXPECT_EQ(copy.spot_z, 300);
  EXPECT_TRUE(copy.spot_set()) << "unset only when both are negative";
  copy.clear_spot();
  EXPECT_FALSE(copy.spot_set());
}

TEST_F(ElephantTest, AnElephantAloneBathesRegroupsAndItsWaitEndsAtOnce) {
  define_order("ORDER_ELEPHANT_BATHING");
  under_water(9, 9, 12, 12);
  UnitElephant& e = elephant(3, 3);
  // The argument 2 comes back below as the bathing order's parameter1.
  run_under_report(e, UNIT_TASK_ELEPHANT_BATHING, 2);
  e.process_task();
  ASSERT_EQ(e.task.step, 360);
  e.process_task();
  ASSERT_EQ(queued(e), "move");
  std::int16_t x = 0, z = 0;
  walk_target(e, x, z);
  EXPECT_GE(x, 9);
  EXPECT_GE(z, 9);
  // The walk's target in the water is also stored as the elephant's spot, which is what followers
  // gather around.
  EXPECT_EQ(e.spot_x, x);
  EXPECT_EQ(e.spot_z, z);
  order_done(e, 1);
  // The walk was only reported as done, so the elephant is put on its target by hand before the
  // bathing step looks at where it stands.
  e.set_tile(x, z);
  e.process_task();
  ASSERT_EQ(queued(e), "ORDER_ELEPHANT_BATHING");
  EXPECT_EQ(e.orders[0].run.parameter1, 2);
  order_done(e, 1);
  e.process_task();  // regroup
  ASSERT_EQ(queued(e), "move");
  order_done(e, 1);
  ASSERT_EQ(e.task.step, 363);
  e.process_task();  // nobody to wait for
  ASSERT_EQ(report->results.size(), 1u);
  EXPECT_EQ(report->results[0], 1);
  EXPECT_FALSE(e.spot_set()) << "the end clears the spot";
}

TEST_F(ElephantTest, TheLeaderTakesTheHerdAlongAndWaitsForIt) {
  under_water(9, 9, 12, 12);
  UnitElephant& leader = elephant(3, 3, 100);
  UnitElephant& follower = elephant(6, 3, 900);
  leader.start_task(UNIT_TASK_ELEPHANT_BATHING, 0);
  leader.process_task();
  // The second call queues the leader's walk and also starts the same task on the follower, which
  // the test never started itself.
  leader.process_task();
  ASSERT_EQ(queued(leader), "move");
  EXPECT_EQ(follower.task.code, UNIT_TASK_ELEPHANT_BATHING);
  leader.clear_orders();
  // Steps are set by hand to reach the wait directly: 363 is the leader's wait, 361 the follower's
  // bath and 362 its regrouping.
  leader.task.step = 363;
  follower.task.step = 361;
  leader.process_task();
  EXPECT_EQ(leader.task.code, UNIT_TASK_ELEPHANT_BATHING) << "waits while the follower bathes";
  follower.task.step = 362;
  leader.process_task();
  EXPECT_NE(leader.task.code, UNIT_TASK_ELEPHANT_BATHING) << "the follower regroups: the wait ends";
}

TEST_F(ElephantTest, AFollowerWalksWithinItsArgumentOfTheLeadersSpot) {
  UnitElephant& leader = elephant(10, 10, 100);
  UnitElephant& follower = elephant(3, 3, 900);
  leader.set_spot(4, 11);
  follower.start_task(UNIT_TASK_ELEPHANT_WALK_AROUND, 2);
  int far = 0;
  // Targets are drawn at random, hence the repeats. With spot (4, 11) and argument 2, x must stay
  // in 2 to 6 and z in 9 to 13.
  for (int i = 0; i < 40; ++i) {
    elephant_herd_walk(follower);
    std::int16_t x = 0, z = 0;
    walk_target(follower, x, z);
    follower.clear_orders();
    EXPECT_LE(std::abs(x - 4), 2);
    EXPECT_LE(std::abs(z - 11), 2);
  }
  // The leader's spot unset: around the leader itself.
  leader.clear_spot();
  for (int i = 0; i < 20; ++i) {
    elephant_herd_walk(follower);
    std::int16_t x = 0, z = 0;
    walk_target(follower, x, z);
    follower.clear_orders();
    EXPECT_LE(std::abs(x - 10), 2);
    EXPECT_LE(std::abs(z - 10), 2);
  }
  // Argument 0: anywhere in its area; the follower's spot stays.
  follower.task.argument = 0;
  follower.set_spot(7, 7);
  for (int i = 0; i < 40; ++i) {
    elephant_herd_walk(follower);
    std::int16_t x = 0, z = 0;
    walk_target(follower, x, z);
    follower.clear_orders();
    // The leader's spot is still unset, so distance is measured from its tile (10, 10). One target
    // more than 2 tiles away on either axis shows that argument 0 lifts the limit.
    if (std::abs(x - 10) > 2 || std::abs(z - 10) > 2) ++far;
  }
  EXPECT_GT(far, 0);
  EXPECT_EQ(follower.spot_x, 7);
  EXPECT_EQ(follower.spot_z, 7);
}

TEST_F(ElephantTest, OnlyAWholeStreetLampIsPulledUpAndABenchHoldsItsPointButFails) {
  define_order("ORDER_ELEPHANT_PICK_LAMP");
  struct Case {
    std::int16_t kind;
    float damage;
    bool ordered, reserved;
  };
  // Damage 99 still counts as whole and 100 does not. Kind 65 separates the two flags: its point
  // is reserved, yet no order follows and the task moves on to step 408.
  const Case cases[] = {{110, 0.0f, true, true}, {110, 99.0f, true, true}, {110, 100.0f, false, false},
                        {65, 0.0f, false, true}, {61, 0.0f, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " damage " << c.damage);
    const std::int16_t type = listed_type(c.kind, 1);
    add_point(type, 1, "ELEPHANT_PICK_UP", 1, 0, 6);
    Item& item = place(type, 9, 4);
    item.damage = c.damage;
    UnitElephant& e = elephant(4, 4);
    e.start_task(UNIT_TASK_ELEPHANT_PICK_UP_VISITOR_ITEM, 0);
    e.process_task();
    ASSERT_EQ(e.task.step, 406);
    e.process_task();
    EXPECT_EQ(queued(e), c.ordered ? "ORDER_ELEPHANT_PICK_LAMP" : "none");
    EXPECT_EQ(item.use_point_user(1) == e.id, c.reserved);
    EXPECT_EQ(e.task.step, c.ordered ? 406 : 408);
    e.cancel_all();
    // Must be checked before remove_item, since item refers to the object being removed. Removing
    // it leaves the next case with only its own item.
    EXPECT_EQ(item.use_point_user(1), 0) << "the end gives the point back";
    zoo->remove_item(item, false, false, false);
  }
}

TEST_F(ElephantTest, TheSprayNeedsItsTargetWithinEightTilesAhead) {
  define_order("ORDER_ELEPHANT_SHOT_WATER");
  struct Case {
    std::uint8_t facing;
    std::int16_t dx, dz;  // target from the elephant's first cell (a 1-cell elephant)
    bool sprays;
  };
  // Facing 0 looks along +x, 2 along +z, 4 along -x and 6 along -z. In each, 8 tiles is in reach
  // and 9 is not. A target behind, one tile off the line, or on a diagonal facing fails, while the
  // elephant's own cell passes.
  const Case cases[] = {{0, 8, 0, true},  {0, 9, 0, false},  {0, -1, 0, false}, {2, 0, 8, true},
                        {2, 0, 9, false}, {4, -8, 0, true},  {4, -9, 0, false}, {6, 0, -8, true},
                        {6, 0, -9, false}, {6, 1, -3, false}, {1, 3, 3, false},  {0, 0, 0, true}};
  UnitElephant& e = elephant(10, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "facing " << int(c.facing) << " target +" << c.dx << ",+" << c.dz);
    e.start_task(UNIT_TASK_ELEPHANT_SHOT_WATER_AT_VISITOR, 0);
    // Jumps straight to the spraying step. The target then replaces the argument given to
    // start_task, packed into one value.
    e.task.step = 411;
    e.task.argument = pack_tile(static_cast<std::int16_t>(10 + c.dx), static_cast<std::int16_t>(10 + c.dz));
    e.set_direction(c.facing);
    e.process_task();
    EXPECT_EQ(queued(e), c.sprays ? "ORDER_ELEPHANT_SHOT_WATER" : "none");
    e.cancel_all();
  }
}

TEST_F(ElephantTest, AGrownElephantEatsWithItsMouthAtTheCommonEatingPoint) {
  define_order("ORDER_ELEPHANT_EAT_WITH_MOUTH");
  constexpr std::int16_t KIND_HAY = 20;
  Subspecies& s = species_res.subspecies(1);
  s.food[0] = {KIND_HAY, 1};
  s.food_count = 1;
  const std::int16_t hay = listed_type(KIND_HAY, ITEM_CLASS_ANIMAL_FOOD);
  // Both points are free, so the choice of point 2 comes from the task and not from point 1 being
  // taken.
  add_point(hay, 1, "USE_ANIMAL_EAT_ELEPHANT", -1, 0, 2);
  add_point(hay, 2, "USE_ANIMAL_EAT", 1, 0, 6);
  Item& bale = place(hay, 8, 8);
  bale.portion_count = 4;
  UnitElephant& e = elephant(4, 4);
  e.hungry_level = 60.0f;
  e.start_task(UNIT_TASK_ELEPHANT_EAT_WITH_MOUTH, 3);
  e.process_task();
  e.process_task();
  ASSERT_EQ(queued(e), "ORDER_ELEPHANT_EAT_WITH_MOUTH");
  EXPECT_EQ(e.orders[0].run.parameter1, 3);
  EXPECT_EQ(bale.use_point_user(2), e.id) << "the common point, not the elephant's own";
  // Finishing the order is what feeds the animal: hunger drops from 60 to 0, one of the four
  // portions goes and the point is released.
  order_done(e, 1);
  EXPECT_EQ(e.task.step, 392);
  EXPECT_EQ(e.hungry_level, 0.0f);
  EXPECT_EQ(bale.portion_count, 3);
  EXPECT_EQ(bale.use_point_user(2), 0);
}

TEST_F(ElephantTest, ASwingingLogIsPlayedWithOnlyInsideTheExhibit) {
  define_order("ORDER_ELEPHANT_PLAY_SWINGING_LOG");
  const std::int16_t log = listed_type(142, 1, 2);
  add_point(log, 1, "USE_SWINGLOG_ELEPHANT", 0, 1, 0);
  place(log, 8, 8);
  UnitElephant& inside = elephant(4, 4);
  inside.start_task(UNIT_TASK_ELEPHANT_PLAY_WITH_SWINGING_LOG, 2);
  inside.process_task();
  inside.process_task();
  ASSERT_EQ(queued(inside), "ORDER_ELEPHANT_PLAY_SWINGING_LOG");
  EXPECT_EQ(inside.orders[0].run.parameter1, 2);
  // Same log, task and argument as before, so only the position outside the exhibit differs. The
  // task moves on to step 400 without an order.
  UnitElephant& outside = elephant(18, 18);
  outside.start_task(UNIT_TASK_ELEPHANT_PLAY_WITH_SWINGING_LOG, 2);
  outside.process_task();
  outside.process_task();
  EXPECT_EQ(queued(outside), "none");
  EXPECT_EQ(outside.task.step, 400);
}

TEST_F(ElephantTest, LightningAndSnowFlapTheEarsWhenTheTaskMayStart) {
  UnitElephant& e = elephant(4, 4);
  // The return value tells whether the event started a task: 1 here, 0 for rain or when no task
  // may start. No process_task call is needed to reach step 404.
  EXPECT_EQ(post_game_object_event(&e, GO_EVENT_LIGHTNING), 1);
  EXPECT_EQ(e.task.code, UNIT_TASK_ELEPHANT_FLAP_EAR_N_RAISE_TRUNK);
  EXPECT_EQ(e.task.step, 404);
  // Ends the first reaction, so that the snow check sees a newly started task and not the one left
  // by lightning.
  e.cancel_all();
  EXPECT_EQ(post_game_object_event(&e, GO_EVENT_START_SNOW), 1);
  EXPECT_EQ(e.task.code, UNIT_TASK_ELEPHANT_FLAP_EAR_N_RAISE_TRUNK);
  e.cancel_all();
  EXPECT_EQ(post_game_object_event(&e, GO_EVENT_START_RAIN), 0) << "rain is not its event";
  EXPECT_EQ(e.task.code, 0);
  e.inside_item = 1;  // inside an item no task may start
  EXPECT_EQ(post_game_object_event(&e, GO_EVENT_LIGHTNING), 0);
  EXPECT_EQ(e.task.code, 0);
  // The value was set by hand with no item placed, so it is put back before the fixture tears
  // down.
  e.inside_item = 0;
}

}  // namespace
