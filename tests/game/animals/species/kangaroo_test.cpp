// The kangaroo's weather reactions, digging, looking around and the ball.
#include <gtest/gtest.h>

#include "game/animals/species/unit_kangaroo.h"
#include "game/data/terrain_res.h"
#include "game/units/built_in_order_table.h"
#include "tests/support/terrain_tables.h"
#include "tests/game/animals/species/small_species_fixture.h"

namespace {

// The tests send a weather event or start a task under a report, then tick the kangaroo and read
// the order at the head of its queue. Orders are ended by hand with order_done, so a test decides
// when a task moves on. SetUp defines the orders that the tests look up by name, after the base
// fixture is ready.
class Kangaroo : public SmallSpecies {
 protected:
  void SetUp() override {
    SmallSpecies::SetUp();
    define_orders({"ORDER_KANGAROO_LOOK_AROUND", "ORDER_KANGAROO_DIG", "ORDER_KANGAROO_PLAY_BOOMER_BALL",
                   "ORDER_KANGAROO_PLAY_BOOMER_BALLB"});
  }
};

TEST_F(Kangaroo, LightningAndSnowSendItToShelterRainDoesNot) {
  for (const std::int32_t code : {GO_EVENT_LIGHTNING, GO_EVENT_START_SNOW}) {
    UnitKangaroo& k = animal<UnitKangaroo>(4, 4);
    // With only sitting allowed, the shelter task cannot start and the event returns 0; releasing
    // the task rules below lifts the ban, and the same event then returns 1.
    allow_only(UNIT_TASK_ANIMAL_SIT);
    EXPECT_EQ(event(k, code), 0) << code;
    EXPECT_EQ(k.task.code, 0);
    task_res.release();
    EXPECT_EQ(event(k, code), 1) << code;
    EXPECT_EQ(k.task.code, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER);
    remove_last();
  }
  UnitKangaroo& k = animal<UnitKangaroo>(4, 4);
  event(k, GO_EVENT_START_RAIN);
  EXPECT_NE(k.task.code, UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER);
}

TEST_F(Kangaroo, LookingAroundSucceedsAtTheWaterLineAndFailsBelow) {
  // The limit itself still counts as dry: -16.0 gives a result of 1 and -16.5 gives 0, in that
  // order in the report.
  for (const float height : {-16.0f, -16.5f}) {
    // The lowered corners reach past tile (17, 17) on all sides, so the ground under the kangaroo
    // is level at the tested height.
    for (int z = 16; z <= 19; ++z)
      for (int x = 16; x <= 19; ++x) zoo->corner(x, z)->z = height;
    UnitKangaroo& k = animal<UnitKangaroo>(17, 17);
    run_under_report(k, UNIT_TASK_KANGAROO_LOOK_AROUND, 1);
    tick(k);
    if (height == -16.0f) {
      EXPECT_EQ(queued(k), "ORDER_KANGAROO_LOOK_AROUND");
      order_done(k, 1);
    }
    remove_last();
  }
  EXPECT_EQ(report->results, (std::vector<std::int16_t>{1, 0}));
}

TEST_F(Kangaroo, ItDigsOnlyOnSandOfItsCage) {
  load_test_terrains({"GRASS", "SAND"}, 1, 1);
  terrain_res[1].terrain_class = 5;
  terrain_res[2].terrain_class = 12;
  UnitKangaroo& k = animal<UnitKangaroo>(4, 4);
  // Column 9 is the only sand laid inside the cage, which is why the dig target's x must be
  // exactly 9.
  for (int z = 2; z <= 13; ++z) zoo->corner(9, z)->set_terrain_type(2);
  for (int z = 0; z <= 24; ++z) zoo->corner(20, z)->set_terrain_type(2);  // sand outside the cage
  run_under_report(k, UNIT_TASK_KANGAROO_DIG, 2);
  tick(k);
  tick(k);
  ASSERT_EQ(queued(k), "ORDER_KANGAROO_DIG");
  EXPECT_EQ(k.orders[0].run.target_x, 9);
  EXPECT_GE(k.orders[0].run.target_z, 2);
  EXPECT_LE(k.orders[0].run.target_z, 13);
  terrain_res.release();
}

TEST_F(Kangaroo, AJoeyPlaysFromTheBallsSecondPlace) {
  const std::int16_t ball = listed_type(86, 20);
  // With the ball at (8, 8), the offsets put the first place at (8, 9) and the second at (9, 8).
  add_point(ball, 1, "USE_BOOMBALL_KANGAROO", 0, 1);
  add_point(ball, 2, "USE_BOOMBALL_KANGAROO2", 1, 0);
  Item& b = place(ball, 8, 8);
  UnitKangaroo& joey = animal<UnitKangaroo>(4, 4);
  joey.is_adult = 0;
  run_under_report(joey, UNIT_TASK_KANGAROO_PLAY_WITH_BOOMER_BALL, 0);
  tick(joey);
  tick(joey);
  ASSERT_EQ(queued(joey), "built-in " + std::to_string(ORDER_MOVE));  // to the first place
  EXPECT_EQ(joey.orders[0].built_in.x, 8);
  EXPECT_EQ(joey.orders[0].built_in.z, 9);
  // The move is only reported as done, so the joey's arrival at (9, 8) comes from the task's next
  // step and not from a walk.
  order_done(joey, 1);
  tick(joey);
  ASSERT_EQ(queued(joey), "ORDER_KANGAROO_PLAY_BOOMER_BALLB");
  EXPECT_EQ(joey.tile_x, 9);
  EXPECT_EQ(joey.tile_z, 8);
  EXPECT_EQ(joey.use_point_count, 1) << "the first place stays the joey's";
  EXPECT_EQ(b.use_point_user(1), joey.id);
}

}  // namespace
