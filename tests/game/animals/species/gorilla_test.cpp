// The gorilla's class: the troop's leader and the walk to it, the values the
// task rules read, its conditions on a ride, its one-step tasks and its
// saved block.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/file.h"
#include "game/data/animation_names.h"
#include "game/data/math_expression_task.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_train_station.h"
#include "game/units/built_in_order_table.h"
#include "game/units/unit_hooks.h"
#include "tests/game/animals/species/gorilla_fixture.h"
#include "tests/support/temp_root.h"

namespace {

// The four values are numbered in a row from the first, so their order in the task variables must
// stay as it is.
constexpr std::uint16_t RIDING_ADULT = TASK_VAR_GORILLA_RIDING_ADULT, CARRYING_BABY = RIDING_ADULT + 1,
                        CARRYING_TIME = RIDING_ADULT + 2, DIST_FROM_LEADER = RIDING_ADULT + 3;

using Gorillas = GorillaMap;

TEST_F(Gorillas, TheLeaderIsTheOldestAdultMaleOfTheExhibit) {
  UnitGorilla& young_male = gorilla(4, 4, 'M');
  UnitGorilla& old_male = gorilla(6, 4, 'M');
  UnitGorilla& older_female = gorilla(8, 4, 'F');
  UnitGorilla& oldest_baby = gorilla(10, 4, 'M', false);
  UnitGorilla& follower = gorilla(10, 12, 'F');
  // A smaller birth date means an older animal. The female (1000) and the young male (500) are
  // both older than the chosen one (5000), so sex and adulthood have to be checked before age.
  young_male.birth_date = 9000;
  old_male.birth_date = 5000;
  older_female.birth_date = 1000;
  oldest_baby.birth_date = 500;
  follower.birth_date = 7000;
  for (UnitGorilla* g : {&young_male, &old_male, &older_female, &oldest_baby, &follower})
    EXPECT_EQ(g->leader(), &old_male);
  // The leader is at (6, 4) and the follower at (10, 12), 4 apart in x and 8 in z: the value is
  // the larger of the two, not their sum.
  EXPECT_EQ(follower.species_value(DIST_FROM_LEADER), 8.0f) << "the gap between the footprints";
  EXPECT_EQ(old_male.species_value(DIST_FROM_LEADER), 0.0f) << "the leader itself";

  // On equal birth days the one later in the exhibit's list leads.
  UnitGorilla& late_male = gorilla(12, 4, 'M');
  late_male.birth_date = 5000;
  EXPECT_EQ(follower.leader(), &late_male);
  // Outside every exhibit there is no troop.
  UnitGorilla& stray = gorilla(18, 18, 'M');
  EXPECT_EQ(stray.leader(), nullptr);
  // Having no leader gives the same 0 as being the leader, so this value alone can't tell the two
  // apart.
  EXPECT_EQ(stray.species_value(DIST_FROM_LEADER), 0.0f);
}

TEST_F(Gorillas, OnlyAFollowerInAnExhibitWalksToItsLeader) {
  UnitGorilla& leader = gorilla(4, 4, 'M');
  UnitGorilla& follower = gorilla(12, 12, 'F');
  UnitGorilla& stray = gorilla(18, 18, 'M');
  for (UnitGorilla* g : {&leader, &stray}) {
    run_under_report(*g, UNIT_TASK_GORILLA_WALK_TO_LEADER, 0);
    tick(*g);
    EXPECT_EQ(report->results.back(), 0) << "no one to walk to";
  }
  run_under_report(follower, UNIT_TASK_GORILLA_WALK_TO_LEADER, 0);
  // Only the task is advanced here, not a whole frame, so the move order can be seen while it is
  // still queued.
  follower.process_task();
  ASSERT_EQ(queued(follower), "built-in " + std::to_string(ORDER_MOVE));
  run_task(follower);
  EXPECT_EQ(report->results.back(), 1);
  // The walk ends near the leader, not on its tile: from a distance of 8 tiles it has to come
  // within 3.
  EXPECT_LE(Util::rect_gap(follower.tile_x, follower.tile_z, follower.tile_x2(), follower.tile_z2(), leader.tile_x,
                           leader.tile_z, leader.tile_x2(), leader.tile_z2()),
            3);
  // A troop with no adult male has no leader either.
  leader.sex_letter = 'F';
  run_under_report(follower, UNIT_TASK_GORILLA_WALK_TO_LEADER, 0);
  tick(follower);
  EXPECT_EQ(report->results.back(), 0);
}

TEST_F(Gorillas, ARiderShowsItsConditionAndAGorillaOnATouringRideSits) {
  UnitGorilla& adult = gorilla(4, 4);
  UnitGorilla& baby = gorilla(8, 8, 'F', false);
  // The link is set by hand on both sides, as each gorilla holds the other's id. The task values
  // below return that id itself rather than a yes or no, and 0 where there is no link.
  adult.riding_baby_id = baby.id;
  baby.riding_adult_id = adult.id;
  EXPECT_EQ(baby.animation_condition(), condition_code("COND_GORILLA_RIDING_ADULT"));
  EXPECT_EQ(baby.animation_condition(), 10);
  EXPECT_EQ(baby.species_value(RIDING_ADULT), adult.id);
  EXPECT_EQ(adult.species_value(CARRYING_BABY), baby.id);
  EXPECT_EQ(adult.species_value(RIDING_ADULT), 0.0f);

  // In a train's seat or a boat, riding: seated.
  const std::int16_t station_type = add_type(88, 20, 2), boat_type = add_type(91, 21, 2);
  Item& station = add_item(station_type, 14, 14);
  Item& boat = add_item(boat_type, 18, 14);
  UnitGorilla& rider = gorilla(10, 10);
  // Kept for comparison: being inside the station isn't enough to change the condition, the task
  // must also be in its riding step.
  const std::int16_t standing = rider.animation_condition();
  rider.inside_item = station.item_id;
  rider.task.step = Unit::STEP_WAIT_TRAIN;
  EXPECT_EQ(rider.animation_condition(), standing) << "waiting at the station is not riding";
  rider.task.step = Unit::STEP_RIDE_TRAIN;
  EXPECT_EQ(rider.animation_condition(), condition_code("COND_SIT"));
  rider.inside_item = boat.item_id;
  rider.task.step = Unit::STEP_RIDE_BOAT;
  EXPECT_EQ(rider.animation_condition(), condition_code("COND_SIT"));
  // The rider never really boarded anything, so both fields are put back before the fixture ends
  // its tasks.
  rider.inside_item = 0;
  rider.task.step = 0;
}

TEST_F(Gorillas, TheCarryingTimeRunsOnTheGameClock) {
  UnitGorilla& adult = gorilla(4, 4);
  adult.carry_start_clock = unit_hooks().game_clock();
  EXPECT_EQ(adult.species_value(CARRYING_TIME), 0.0f);
  // The value is the clock now less the clock at the start, so 500 on from a start at the present
  // time reads 500.
  frame(500);
  EXPECT_EQ(adult.species_value(CARRYING_TIME), 500.0f);
}

TEST_F(Gorillas, OneStepTasksEndWithTheirOrdersResult) {
  struct Case {
    std::int32_t code;
    std::vector<std::string> orders;  // any one of these
  };
  const Case cases[] = {
      {UNIT_TASK_GORILLA_ROAR, {"ORDER_GORILLA_ROAR_A", "ORDER_GORILLA_ROAR_B"}},
      {UNIT_TASK_GORILLA_SCRATCH_BODY, {"ORDER_GORILLA_SCRATCH_BODY"}},
      {UNIT_TASK_GORILLA_HEAD_TURN, {"ORDER_GORILLA_HEAD_TURN_L", "ORDER_GORILLA_HEAD_TURN_R"}},
      {UNIT_TASK_GORILLA_JUMP, {"ORDER_GORILLA_JUMP"}},
      {UNIT_TASK_GORILLA_SIT, {"built-in " + std::to_string(built_in_order_code("UNIT_ORDER_GORILLA_SIT"))}},
  };
  UnitGorilla& g = gorilla(6, 6);
  for (const Case& c : cases) {
    run_under_report(g, c.code, 3);
    g.process_task();
    const std::string name = queued(g);
    // Roar and head turn have two orders each and either is right, so the queued name only has to
    // be among those listed.
    EXPECT_NE(std::find(c.orders.begin(), c.orders.end(), name), c.orders.end()) << c.code << " " << name;
    run_task(g);
    EXPECT_EQ(report->results.back(), 1) << c.code;
  }
  // The sit, with the task's argument, only out of the water.
  run_under_report(g, UNIT_TASK_GORILLA_SIT, 3);
  g.process_task();
  EXPECT_EQ(g.orders[0].built_in.parameter, 3);
  // Drops the sit that was just queued, so the run in the water starts afresh. The water covers
  // just the gorilla's own tile, (6, 6), and the task then fails with 0.
  g.cancel_all();
  under_water(6, 6, 6, 6);
  run_under_report(g, UNIT_TASK_GORILLA_SIT, 3);
  tick(g);
  EXPECT_EQ(report->results.back(), 0);
}

class GorillaBlock : public GorillaMap {
 protected:
  // Gives the test a directory of its own for G.BIN.
  TempRoot root;
};

TEST_F(GorillaBlock, TheLinksAreTheEightBytesAfterTheAnimalsState) {
  UnitAnimal& plain = add_animal(4, 4);
  UnitGorilla& g = gorilla(6, 6);
  // Writes the animal to G.BIN and returns the file's length. Each call replaces the file, so the
  // gorilla has to be measured last: its block is the one read back below.
  const auto size = [](UnitAnimal& a) {
    File f;
    EXPECT_TRUE(f.create("G.BIN", false));
    EXPECT_TRUE(a.write(f));
    f.close();
    File r;
    EXPECT_TRUE(r.open_read("G.BIN", false));
    return r.size();
  };
  const std::int64_t base = size(plain);
  g.carry_start_clock = 4242;
  g.riding_baby_id = 7;
  // The plain animal's length is the base; the gorilla's block adds eight bytes, which bring back
  // the carrying clock and the young's id.
  ASSERT_EQ(size(g), base + 8);
  UnitGorilla copy;
  File r;
  ASSERT_TRUE(r.open_read("G.BIN", false));
  ASSERT_TRUE(copy.read(r));
  EXPECT_EQ(copy.carry_start_clock, 4242u);
  EXPECT_EQ(copy.riding_baby_id, 7);
  EXPECT_EQ(copy.riding_adult_id, 0);
  // The copy is a local object that was never added to the zoo, so the test releases it itself.
  copy.release();
}

}  // namespace
