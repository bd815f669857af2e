// The zebra: its task registry, its herd (eldest, target, walks and mud
// bath), the weather, its pairs, the scratching post and its saved block.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/animals/species/unit_leopard.h"
#include "game/animals/species/unit_zebra.h"
#include "game/data/terrain_res.h"
#include "tests/game/animals/species/small_species_fixture.h"
#include "tests/game/animals/species/species_registry_check.h"
#include "tests/support/terrain_tables.h"

namespace {

constexpr std::uint16_t IS_LEADER = 62;
constexpr std::uint8_t MUD = 2;  // terrain 2 is of class 10

class Zebra : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_ZEBRA_LICK_OTHER1", "ORDER_ZEBRA_LICK_OTHER2", "ORDER_ZEBRA_PUT_HEAD_ON_OTHER",
                   "ORDER_ZEBRA_LICK_CHILD", "ORDER_ZEBRA_LICKED_BY_MOM", "ORDER_ZEBRA_FIGHT1", "ORDER_ZEBRA_FIGHT2",
                   "ORDER_ZEBRA_CLEAN_IN_MUD", "ORDER_ZEBRA_SHAKE_OFF_MUD", "ORDER_ZEBRA_PLAY_SCRATCHING_POST",
                   "ORDER_ZEBRA_SHAKE_BODY_N_HEAD"});
    load_test_terrains({"GRASS", "MUD"}, 1, 1);
    terrain_res[1].terrain_class = 5;
    terrain_res[2].terrain_class = 10;
  }
  void TearDown() override {
    terrain_res.release();
    SmallSpecies::TearDown();
  }
  UnitZebra& zebra(std::int16_t x, std::int16_t z, std::uint32_t born = 1000, char sex = 'M') {
    UnitZebra& a = animal<UnitZebra>(x, z, sex);
    a.birth_date = born;
    return a;
  }
  // The corners x1..x2, z1..z2 become mud at `height`.
  void mud(int x1, int z1, int x2, int z2, float height = 0.0f) {
    for (int z = z1; z <= z2; ++z)
      for (int x = x1; x <= x2; ++x) {
        zoo->corner(x, z)->set_terrain_type(MUD);
        zoo->corner(x, z)->z = height;
      }
  }
  static void pair(Unit& a, Unit& b) {
    a.partner_id = b.id;
    b.partner_id = a.id;
  }
  static void walk_target(const Unit& u, std::int16_t& x, std::int16_t& z) {
    ASSERT_GT(u.order_count, 0);
    x = u.orders[0].built_in.x;
    z = u.orders[0].built_in.z;
  }
  static std::int16_t second_parameter(const Unit& u) { return u.orders[u.order_count - 1].run.parameter2; }
};

// Codes 315-321: each its own kind under its name, for zebras only, with
// its step range (the begin sets the first; the last finishes).
TEST_F(Zebra, EachTaskIsRegisteredOnceWithItsNameClassAndSteps) {
  const SpeciesTaskRow rows[] = {
      {315, "UNIT_TASK_ZEBRA_LICK_OTHER_HEAD", 1017, 1020},
      {316, "UNIT_TASK_ZEBRA_PUT_HEAD_ON_OTHER_BACK", 1021, 1024},
      {317, "UNIT_TASK_ZEBRA_LICK_CHILD", 1025, 1028},
      {318, "UNIT_TASK_ZEBRA_FIGHT", 1029, 1032},
      {319, "UNIT_TASK_ZEBRA_CLEAN_IN_MUD", 1033, 1037},
      {320, "UNIT_TASK_ZEBRA_PLAY_WITH_SCRATCHING_POST", 1038, 1040},
      {321, "UNIT_TASK_ZEBRA_SHAKE_BODY_N_HEAD", 1041, 1041},
  };
  expect_species_tasks_registered(rows, zebra(4, 4), animal<UnitLeopard>(8, 8), ZEBRA_FIRST_STEP, ZEBRA_LAST_STEP);
  TaskType* ear = task_types.find(UNIT_TASK_ZEBRA_POINT_EAR_IN_OTHER_DIR);
  ASSERT_NE(ear, nullptr);
  EXPECT_STREQ(ear->name, "UNIT_TASK_ZEBRA_POINT_EAR_IN_OTHER_DIR");
  EXPECT_EQ(dynamic_cast<PlaceholderTaskType*>(ear), nullptr);
}

// The eldest by birth date; of two born the same day the later in the
// cage's list; outside a cage the zebra itself. "is_leader" follows it.
TEST_F(Zebra, TheEldestLeadsAndOfEqualAgeTheLaterInTheCageList) {
  UnitZebra& young = zebra(3, 3, 900);
  UnitZebra& old = zebra(6, 6, 500);
  UnitZebra& twin = zebra(9, 9, 500);
  for (UnitZebra* z : {&young, &old, &twin}) EXPECT_EQ(z->herd_eldest(), &twin);
  EXPECT_EQ(twin.species_value(IS_LEADER), 1.0f);
  EXPECT_EQ(old.species_value(IS_LEADER), 0.0f);
  twin.birth_date = 501;
  EXPECT_EQ(young.herd_eldest(), &old);
  UnitZebra& stray = zebra(18, 18, 2000);
  EXPECT_EQ(stray.herd_eldest(), &stray);
  EXPECT_EQ(stray.species_value(IS_LEADER), 1.0f);
}

// A new herd has no target: the follower's walk centres on the eldest's
// tile, never on cell (0, 0). The eldest's walk becomes the target, which
// the follower then heads for, and its end clears it.
TEST_F(Zebra, FollowersOfANewHerdWalkAboutTheEldestsTile) {
  UnitZebra& eldest = zebra(10, 10, 100);
  UnitZebra& follower = zebra(4, 4, 900);
  EXPECT_EQ(eldest.herd_target_x, -1);
  EXPECT_EQ(eldest.herd_target_z, -1);
  EXPECT_FALSE(eldest.herd_target_set());
  for (int walk = 0; walk < 8; ++walk) {
    follower.start_task(UNIT_TASK_ANIMAL_WALK_AROUND, 2);
    follower.process_task();
    std::int16_t x = 0, z = 0;
    walk_target(follower, x, z);
    EXPECT_LE(std::abs(x - 10), 3) << x;
    EXPECT_LE(std::abs(z - 10), 3) << z;
    follower.end_all_tasks();
  }
  EXPECT_FALSE(follower.herd_target_set()) << "a follower's walk is no herd target";

  eldest.start_task(UNIT_TASK_ANIMAL_WALK_AROUND, 0);
  eldest.process_task();
  std::int16_t tx = 0, tz = 0;
  walk_target(eldest, tx, tz);
  EXPECT_EQ(eldest.herd_target_x, tx);
  EXPECT_EQ(eldest.herd_target_z, tz);
  follower.start_task(UNIT_TASK_ANIMAL_WALK_AROUND, 1);
  follower.process_task();
  std::int16_t x = 0, z = 0;
  walk_target(follower, x, z);
  EXPECT_LE(std::abs(x - tx), 2);
  EXPECT_LE(std::abs(z - tz), 2);
  eldest.end_all_tasks();
  EXPECT_FALSE(eldest.herd_target_set());
  follower.end_all_tasks();
}

// Rain: the shake, once per argument; lightning: the ear task, which ends
// at once with success and leaves the zebra free to choose again. Both
// are refused, and not taken, when the rules do not let the task start.
TEST_F(Zebra, RainMakesItShakeAndLightningsEarTaskEndsAtOnce) {
  UnitZebra& z = zebra(4, 4);
  EXPECT_EQ(event(z, GO_EVENT_START_RAIN), 1);
  ASSERT_EQ(z.task.code, UNIT_TASK_ZEBRA_SHAKE_BODY_N_HEAD);
  EXPECT_EQ(z.task.argument, 0);
  z.process_task();
  EXPECT_EQ(queued(z), "ORDER_ZEBRA_SHAKE_BODY_N_HEAD");
  order_done(z, 1);
  EXPECT_EQ(z.task.code, 0);

  EXPECT_EQ(event(z, GO_EVENT_LIGHTNING), 1);
  ASSERT_EQ(z.task.code, UNIT_TASK_ZEBRA_POINT_EAR_IN_OTHER_DIR);
  z.process_task();
  EXPECT_EQ(z.task.code, 0);
  EXPECT_EQ(z.order_count, 0);
  run_under_report(z, UNIT_TASK_ZEBRA_POINT_EAR_IN_OTHER_DIR, 0);
  z.process_task();
  EXPECT_EQ(report->results, std::vector<std::int16_t>{1});
  z.end_all_tasks();

  allow_only(UNIT_TASK_ANIMAL_SIT);
  for (const std::int32_t code : {GO_EVENT_START_RAIN, GO_EVENT_LIGHTNING}) {
    EXPECT_EQ(event(z, code), 0) << code;
    EXPECT_EQ(z.task.code, 0) << code;
  }
}

// The search takes the first mud corner above -16, column by column; a
// cage with none fails it, the task ends with success and the target is
// cleared.
TEST_F(Zebra, ACageWithoutDryMudEndsTheBathWithSuccessAndNoTarget) {
  struct Case {
    float height;
    bool found;
  };
  for (const Case c : {Case{-20.0f, false}, Case{-16.0f, false}, Case{-15.5f, true}}) {
    mud(8, 8, 8, 8, c.height);
    UnitZebra& z = zebra(4, 4);
    z.set_herd_target(7, 7);
    run_under_report(z, UNIT_TASK_ZEBRA_CLEAN_IN_MUD, 0);
    z.process_task();
    z.process_task();
    if (c.found) {
      EXPECT_EQ(z.herd_target_x, 8) << c.height;
      EXPECT_EQ(z.herd_target_z, 8) << c.height;
      EXPECT_EQ(z.task.step, STEP_ZEBRA_MUD_FIND);
      z.end_all_tasks();
    } else {
      EXPECT_EQ(z.order_count, 0) << c.height;
      EXPECT_EQ(z.task.step, STEP_ZEBRA_MUD_DONE) << c.height;
      z.process_task();
      EXPECT_EQ(report->results, std::vector<std::int16_t>{1}) << c.height;
    }
    EXPECT_FALSE(z.herd_target_set()) << c.height;
    report->results.clear();
    z.end_all_tasks();
    remove_last();
  }
}

// The eldest's bath starts every other zebra of the cage on it, all find
// the same (first) mud cell, and a member already bathing keeps its step.
// A younger zebra's bath starts nobody.
TEST_F(Zebra, AHerdBathFindsOneMudCellAndLeavesABatherAlone) {
  mud(6, 9, 8, 11);
  mud(10, 3, 12, 5);  // a later column: never chosen
  UnitZebra& eldest = zebra(3, 3, 100);
  UnitZebra& idle = zebra(12, 12, 500);
  UnitZebra& bather = zebra(4, 12, 600);
  UnitZebra& youngest = zebra(12, 8, 900);
  bather.start_task(UNIT_TASK_ZEBRA_CLEAN_IN_MUD, 7);
  bather.task.step = STEP_ZEBRA_MUD_BATHE;

  youngest.start_task(UNIT_TASK_ZEBRA_CLEAN_IN_MUD, 0);
  youngest.process_task();
  youngest.process_task();
  EXPECT_EQ(idle.task.code, 0) << "only the eldest calls the herd";

  eldest.start_task(UNIT_TASK_ZEBRA_CLEAN_IN_MUD, 0);
  eldest.process_task();
  eldest.process_task();
  EXPECT_EQ(idle.task.code, UNIT_TASK_ZEBRA_CLEAN_IN_MUD);
  EXPECT_EQ(idle.task.argument, 0);
  EXPECT_EQ(bather.task.step, STEP_ZEBRA_MUD_BATHE) << "not restarted";
  EXPECT_EQ(bather.task.argument, 7);
  idle.process_task();
  idle.process_task();
  for (UnitZebra* z : {&eldest, &idle, &youngest}) {
    EXPECT_EQ(z->herd_target_x, 6);
    EXPECT_EQ(z->herd_target_z, 9);
    std::int16_t x = 0, cz = 0;
    walk_target(*z, x, cz);
    EXPECT_LE(std::abs(x - 6), 5);
    EXPECT_LE(std::abs(cz - 9), 5);
  }
  for (UnitZebra* z : {&eldest, &idle, &bather, &youngest}) z->end_all_tasks();
}

// In the mud it rolls (the argument as count) and then shakes it off on a
// free tile; on ground that is not all mud it skips to the end.
TEST_F(Zebra, ItRollsOnlyWhereAllItsCornersAreMudThenShakesOff) {
  mud(8, 8, 9, 9);
  UnitZebra& z = zebra(8, 8);
  run_under_report(z, UNIT_TASK_ZEBRA_CLEAN_IN_MUD, 3);
  z.task.step = STEP_ZEBRA_MUD_BATHE;
  z.process_task();
  ASSERT_EQ(queued(z), "ORDER_ZEBRA_CLEAN_IN_MUD");
  EXPECT_EQ(queued_parameter(z), 3);
  order_done(z, 1);
  z.process_task();
  ASSERT_EQ(queued(z), "ORDER_ZEBRA_SHAKE_OFF_MUD");
  EXPECT_EQ(queued_parameter(z), 3);
  EXPECT_LE(std::abs(z.orders[0].run.target_x - 8), 11);
  order_done(z, 1);
  z.process_task();
  EXPECT_EQ(report->results, std::vector<std::int16_t>{1});
  z.end_all_tasks();

  z.set_tile(10, 8);  // its corner is grass
  z.start_task(UNIT_TASK_ZEBRA_CLEAN_IN_MUD, 3);
  z.task.step = STEP_ZEBRA_MUD_BATHE;
  z.process_task();
  EXPECT_EQ(z.order_count, 0);
  EXPECT_EQ(z.task.step, STEP_ZEBRA_MUD_DONE);
  z.end_all_tasks();
}

// The walk into position gives its leader 1 and its follower 2; whichever
// zebra then plays the lick, the walk's leader gets the second part.
TEST_F(Zebra, TheLickPairGivesTheWalksLeaderTheSecondPart) {
  for (const bool leader_orders : {true, false}) {
    UnitZebra& a = zebra(4, 4);
    UnitZebra& b = zebra(6, 4);
    pair(a, b);
    a.start_task(UNIT_TASK_ZEBRA_LICK_OTHER_HEAD, 0);
    b.start_task(UNIT_TASK_ZEBRA_LICK_OTHER_HEAD, 0);
    a.process_task();
    b.process_task();
    ASSERT_EQ(a.task.step, 1018);
    a.process_task();
    ASSERT_EQ(a.suspended_count, 1) << "the meeting walks both into position";
    ASSERT_EQ(b.suspended_count, 1);
    EXPECT_EQ(a.pair_dx, 0);
    EXPECT_EQ(a.pair_dz, -a.size);
    a.finish_task(1);  // how the walk ends: its leader 1, its follower 2
    b.finish_task(2);
    ASSERT_EQ(a.task.step, 1019);
    ASSERT_EQ(b.task.step, 1019);
    EXPECT_EQ(a.task.argument, 1);
    EXPECT_EQ(b.task.argument, 2);
    Unit& issuer = leader_orders ? static_cast<Unit&>(a) : b;
    issuer.process_task();
    EXPECT_EQ(queued(a), "ORDER_ZEBRA_LICK_OTHER2") << leader_orders;
    EXPECT_EQ(queued(b), "ORDER_ZEBRA_LICK_OTHER1") << leader_orders;
    const std::int16_t n = queued_parameter(a);
    EXPECT_GE(n, 5);
    EXPECT_LE(n, 10);
    EXPECT_EQ(queued_parameter(b), n) << "one shared draw";
    EXPECT_EQ(second_parameter(a), b.id);
    EXPECT_EQ(second_parameter(b), a.id);
    order_done(a, 1);
    order_done(b, 1);
    a.process_task();
    b.process_task();
    EXPECT_EQ(a.task.code, 0);
    EXPECT_EQ(b.task.code, 0);
    remove_last();
    remove_last();
  }
}

// The other pairs' link offsets and orders, from the side that plays them;
// a pair whose partner left fails to its last step.
TEST_F(Zebra, ThePairsLinkAndPlayTheirOrders) {
  struct Case {
    std::int32_t task, meet;
    bool adult;
    std::int16_t dx, dz;  // from a zebra of size 2 to a partner of size 1
    std::uint8_t relation;
    const char *own, *partners;
    bool own_names_partner_in_p1, own_p2_names_partner, partner_p2_names_self;
  };
  const Case cases[] = {
      {UNIT_TASK_ZEBRA_PUT_HEAD_ON_OTHER_BACK, 1022, true, 2, 0, 4, "ORDER_ZEBRA_PUT_HEAD_ON_OTHER",
       "ORDER_ZEBRA_PUT_HEAD_ON_OTHER", false, true, true},
      {UNIT_TASK_ZEBRA_FIGHT, 1030, true, 2, 0, 4, "ORDER_ZEBRA_FIGHT1", "ORDER_ZEBRA_FIGHT2", true, false, false},
      {UNIT_TASK_ZEBRA_LICK_CHILD, 1026, true, 1, -1, 0, "ORDER_ZEBRA_LICK_CHILD", "ORDER_ZEBRA_LICKED_BY_MOM", false,
       false, true},
      {UNIT_TASK_ZEBRA_LICK_CHILD, 1026, false, 1, 2, 0, "ORDER_ZEBRA_LICKED_BY_MOM", "ORDER_ZEBRA_LICK_CHILD", false,
       true, false},
  };
  for (const Case& c : cases) {
    UnitZebra& self = animal<UnitZebra>(4, 4, 'F', 2);
    UnitZebra& other = animal<UnitZebra>(8, 4, 'M', 1);
    self.is_adult = c.adult ? 1 : 0;
    pair(self, other);
    self.start_task(c.task, 0);
    other.start_task(c.task, 0);
    self.task.step = other.task.step = c.meet;
    self.process_task();
    EXPECT_EQ(self.pair_dx, c.dx) << c.task << " " << c.adult;
    EXPECT_EQ(self.pair_dz, c.dz) << c.task << " " << c.adult;
    EXPECT_EQ(self.pair_direction, c.relation) << c.task;
    self.finish_task(1);
    other.finish_task(2);
    ASSERT_EQ(self.task.step, c.meet + 1);
    self.process_task();
    EXPECT_EQ(queued(self), c.own) << c.task << " " << c.adult;
    EXPECT_EQ(queued(other), c.partners) << c.task << " " << c.adult;
    if (c.own_names_partner_in_p1) {
      EXPECT_EQ(queued_parameter(self), other.id);
      EXPECT_EQ(queued_parameter(other), self.id);
    } else {
      EXPECT_GE(queued_parameter(self), 5);
      EXPECT_LE(queued_parameter(self), 10);
      EXPECT_EQ(queued_parameter(other), queued_parameter(self));
    }
    EXPECT_EQ(second_parameter(self), c.own_p2_names_partner ? other.id : -1) << c.task << " " << c.adult;
    EXPECT_EQ(second_parameter(other), c.partner_p2_names_self ? self.id : -1) << c.task << " " << c.adult;
    self.clear_orders();
    other.clear_orders();
    other.end_all_tasks();  // the partner leaves: the next step fails
    self.task.step = c.meet + 1;
    self.process_task();
    EXPECT_EQ(self.task.step, c.meet + 2) << c.task;
    self.end_all_tasks();
    remove_last();
    remove_last();
  }
}

// A scratching post of its cage with a free place: the order at its
// top-left cell with the argument; outside a cage the task ends with
// success and no order.
TEST_F(Zebra, ItRubsOnAPostOfItsCageAndWithoutOneEndsWithSuccess) {
  Item& post = item_with_point(140, "USE_SCRATCHP_ZEBRA", 8, 8);
  UnitZebra& z = zebra(4, 4);
  run_under_report(z, UNIT_TASK_ZEBRA_PLAY_WITH_SCRATCHING_POST, 4);
  z.process_task();
  z.process_task();
  ASSERT_EQ(queued(z), "ORDER_ZEBRA_PLAY_SCRATCHING_POST");
  EXPECT_EQ(queued_parameter(z), 4);
  EXPECT_EQ(z.orders[0].run.item, post.item_id);
  EXPECT_EQ(z.use_point_count, 1);
  order_done(z, 1);
  z.process_task();
  EXPECT_EQ(report->results, std::vector<std::int16_t>{1});
  EXPECT_EQ(z.use_point_count, 0);

  UnitZebra& stray = zebra(18, 18);
  report->results.clear();
  run_under_report(stray, UNIT_TASK_ZEBRA_PLAY_WITH_SCRATCHING_POST, 4);
  for (int i = 0; i < 3; ++i) stray.process_task();
  EXPECT_EQ(stray.order_count, 0);
  EXPECT_EQ(report->results, std::vector<std::int16_t>{1});
}

// Its block: the herd target, two little-endian 16-bit values; a new
// zebra stores "none".
TEST_F(Zebra, TheBlockKeepsTheHerdTarget) {
  UnitZebra fresh;
  std::uint8_t block[UnitZebra::ZEBRA_BLOCK_SIZE] = {};
  ASSERT_EQ(fresh.own_block_size(), 4);
  fresh.write_own_block(block);
  for (const std::uint8_t b : block) EXPECT_EQ(b, 0xFF);
  UnitZebra a;
  a.set_herd_target(-1, 300);
  a.write_own_block(block);
  EXPECT_EQ(block[0], 0xFF);
  EXPECT_EQ(block[1], 0xFF);
  EXPECT_EQ(block[2], 300 & 0xFF);
  EXPECT_EQ(block[3], 300 >> 8);
  UnitZebra b;
  ASSERT_TRUE(b.read_own_block(block));
  EXPECT_EQ(b.herd_target_x, -1);
  EXPECT_EQ(b.herd_target_z, 300);
  EXPECT_TRUE(b.herd_target_set()) << "unset only when both are negative";
}

}  // namespace
