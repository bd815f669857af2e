// Walking on a small open map: path following cell by cell, turning toward
// nodes, snapping to them, blocked walks, chases and the occupancy marks.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/objects/item_array.h"
#include "game/objects/item_fence_door.h"
#include "game/units/blocked_way_memory.h"
#include "game/units/built_in_order_table.h"
#include "game/units/unit_walking.h"
#include "game/zoo/cage.h"
#include "tests/support/unit_map.h"
#include "tests/support/unit_map_fixture.h"

namespace {

class UnitWalk : public UnitMap {
 protected:
  // Frames of process_action until the queue is empty; false when it never is.
  bool run(Unit& u, int frames = 400) {
    for (int i = 0; i < frames; ++i) {
      if (u.order_count == 0) return true;
      frame();
      u.process_action();
    }
    return u.order_count == 0;
  }
  // A two-node route by hand: `via` next, then `end`, toward waypoint `end`.
  static void lay_route(Unit& u, RouteNode via, RouteNode end) {
    u.route.nodes[1] = via;
    u.route.nodes[0] = end;
    u.route.cursor = 1;
    u.route.count = 2;
    u.clear_waypoints();
    u.add_waypoint(end.x, end.z);
  }
  std::uint16_t occupancy(int x, int z) { return zoo->cell(x, z)->occupancy_value(); }
};

TEST(WalkCells, AnEdgeTakesTheNextCellAsSoonAsItLeavesItsOwn) {
  struct Case {
    float edge;
    std::int16_t current, node, expect;
  } cases[] = {
      {128.0f, 4, 8, 4},   // not moved yet
      {128.5f, 4, 8, 5},   // toward larger x: the next column at once
      {160.5f, 5, 8, 6},
      {127.5f, 4, 1, 3},   // toward smaller x: below the current edge
      {128.0f, 4, 1, 4},
      {256.0f, 7, 8, 8},   // on the node's own edge
  };
  for (const Case& c : cases) EXPECT_EQ(step_into_cell(c.edge, c.current, c.node), c.expect) << c.edge;
}

TEST_F(UnitWalk, ASizeTwoUnitTakesTheNextColumnAsItsEdgePassesAndArrives) {
  UnitAnimal& u = add_animal(4, 4, 2);
  EXPECT_EQ(occupancy(4, 4), 2u);
  ASSERT_EQ(u.issue_order("UNIT_ORDER_MOVE", 9, 4), 1);
  for (int i = 0; i < 2; ++i) {  // plans and snaps to its own cell, then steps
    frame();
    u.process_action();
  }
  ASSERT_GT(u.footprint_left(), 4 * 32.0f);
  EXPECT_EQ(u.tile_x, 5);
  EXPECT_EQ(occupancy(4, 4), 0u) << "the column left behind is freed";
  EXPECT_EQ(occupancy(6, 5), 2u) << "the next column is taken";
  ASSERT_TRUE(run(u));
  EXPECT_EQ(u.tile_x, 9);
  EXPECT_EQ(u.tile_z, 4);
  EXPECT_FLOAT_EQ(u.footprint_left(), 9 * 32.0f);
  EXPECT_EQ(u.action.code, ACTION_IDLE);
  EXPECT_EQ(u.waypoint_count, 0);
}

TEST_F(UnitWalk, ADiagonalNodeIsOneOfTheOddCompassDirections) {
  struct Case {
    std::int16_t to_x, to_z;
    std::uint8_t direction;
  } cases[] = {{7, 7, 1}, {1, 7, 3}, {1, 1, 5}, {7, 1, 7}};
  for (const Case& c : cases) {
    BareUnit& u = add_unit(4, 4);
    lay_route(u, RouteNode{5, static_cast<std::int16_t>(c.to_z > 4 ? 5 : 3)}, RouteNode{c.to_x, c.to_z});
    u.route.nodes[1].x = static_cast<std::int16_t>(c.to_x > 4 ? 5 : 3);
    EXPECT_EQ(u.follow_path(5.0f), 0);
    ASSERT_TRUE(u.action.code == ACTION_TURN_LEFT || u.action.code == ACTION_TURN_RIGHT);
    EXPECT_EQ(u.action.w, c.direction * 32) << c.to_x << "," << c.to_z;
    remove_last();
  }
}

TEST_F(UnitWalk, ANodeWithinReachIsSnappedToAndCostsItsOwnFrame) {
  BareUnit& u = add_unit(5, 5);
  u.x += 1.0f;
  lay_route(u, RouteNode{5, 5}, RouteNode{8, 5});
  EXPECT_EQ(u.follow_path(10.0f), 0);
  EXPECT_FLOAT_EQ(u.footprint_left(), 160.0f) << "the rest of the distance is not carried over";
  EXPECT_EQ(u.route.cursor, 0);
  EXPECT_EQ(u.follow_path(10.0f), 0);
  EXPECT_FLOAT_EQ(u.footprint_left(), 170.0f);
}

TEST_F(UnitWalk, ABlockedWalkWaitsThenGivesUpAsItsMoveFlagsSay) {
  struct Case {
    std::int16_t move_flags;
    std::int8_t blocked_before;
    std::int32_t result;
  } cases[] = {{0, 0, 0}, {0, 3, 2}, {1, 3, 1}, {2, 0, 2}, {3, 0, 1}};
  block(6, 0, 6, 23);
  for (const Case& c : cases) {
    BareUnit& u = add_unit(5, 5);
    ASSERT_EQ(u.issue_order("UNIT_ORDER_MOVE", 8, 5, 0, 0, -1, c.move_flags), 1);
    lay_route(u, RouteNode{6, 5}, RouteNode{8, 5});
    u.blocked_count = c.blocked_before;
    EXPECT_EQ(u.follow_path(10.0f), c.result) << c.move_flags << " " << int(c.blocked_before);
    EXPECT_EQ(u.tile_x, 5);
    if (c.result == 0) {
      EXPECT_EQ(u.action.code, ACTION_WAIT);
      EXPECT_GE(u.run_param, 800);
      EXPECT_LE(u.run_param, 10000);
      EXPECT_EQ(u.blocked_count, 1);
      // The way ahead is an item's: the wait re-plans from the final waypoint.
      EXPECT_EQ(u.wait_step(5.0f), 0);
      EXPECT_EQ(u.action.code, ACTION_WALK);
      EXPECT_TRUE(u.route.is_empty());
      ASSERT_EQ(u.waypoint_count, 1);
      EXPECT_EQ(u.waypoints[0].x, 8);
    } else {
      EXPECT_EQ(u.action.code, ACTION_IDLE);
      EXPECT_EQ(u.waypoint_count, 0);
      EXPECT_EQ(u.blocked_count, 0);
    }
    remove_last();
  }
}

// A waiting walker tests the cells ahead again only when one of them changed
// occupancy or the layout changed; it goes on pushing meanwhile, and walks on
// in the tick after the unit in its way has gone.
TEST_F(UnitWalk, AWaitingWalkerTestsItsWayAgainOnlyAfterAChange) {
  BareUnit& blocker = add_unit(6, 5);
  BareUnit& u = add_unit(5, 5);
  ASSERT_EQ(u.issue_order("UNIT_ORDER_MOVE", 8, 5), 1);
  lay_route(u, RouteNode{6, 5}, RouteNode{8, 5});
  EXPECT_EQ(u.follow_path(10.0f), 0);
  ASSERT_EQ(u.action.code, ACTION_WAIT);
  const std::int64_t before = blocked_way_answers();
  EXPECT_EQ(u.wait_step(5.0f), 0);  // tested: blocked by a unit
  EXPECT_EQ(blocked_way_answers(), before);
  EXPECT_EQ(u.wait_step(5.0f), 0);  // known
  EXPECT_EQ(blocked_way_answers(), before + 1);
  // A unit's mark elsewhere changes nothing on the way.
  zoo->mark_unit_footprint(20, 20, 20, 20, true);
  EXPECT_EQ(u.wait_step(5.0f), 0);
  EXPECT_EQ(blocked_way_answers(), before + 2);
  // An item placed elsewhere changes the layout: tested again.
  block(0, 20, 0, 20);
  EXPECT_EQ(u.wait_step(5.0f), 0);
  EXPECT_EQ(blocked_way_answers(), before + 2);
  EXPECT_EQ(u.wait_step(5.0f), 0);
  EXPECT_EQ(blocked_way_answers(), before + 3);
  EXPECT_EQ(u.action.code, ACTION_WAIT);
  EXPECT_EQ(u.tile_x, 5);
  // A new wait starts from nothing known.
  u.start_wait(1000);
  EXPECT_EQ(u.wait_step(5.0f), 0);
  EXPECT_EQ(blocked_way_answers(), before + 3);
  EXPECT_EQ(u.wait_step(5.0f), 0);
  EXPECT_EQ(blocked_way_answers(), before + 4);
  // The unit in the way steps aside: its cell changed, the walker walks on.
  blocker.set_tile(6, 7);
  EXPECT_EQ(u.wait_step(5.0f), 0);
  EXPECT_EQ(blocked_way_answers(), before + 4);
  EXPECT_EQ(u.action.code, ACTION_WALK);
  EXPECT_EQ(u.tile_x, 6);
}

TEST_F(UnitWalk, AWalkAroundAWallReachesItsPlace) {
  UnitAnimal& u = add_animal(2, 5);
  block(6, 0, 6, 15);
  ASSERT_EQ(u.issue_order("UNIT_ORDER_MOVE", 10, 5, 0, 0, 2), 1);
  ASSERT_TRUE(run(u, 2000));
  EXPECT_EQ(u.tile_x, 10);
  EXPECT_EQ(u.tile_z, 5);
  EXPECT_EQ(u.facing.raw(), 2 * 32) << "the move ends facing its direction";
}

TEST_F(UnitWalk, AChaseIsCaughtAtGapOneOnlyWithBothTasksPaired) {
  BareUnit& chaser = add_unit(4, 4);
  BareUnit& chased = add_unit(5, 4);
  ASSERT_EQ(chaser.issue_order("UNIT_ORDER_CHASING", 0, 0, 0, chased.id), 1);
  ASSERT_EQ(chased.issue_order("UNIT_ORDER_CHASED", 0, 0, 0, chaser.id), 1);
  EXPECT_EQ(chaser.action.code, ACTION_WALK);
  // Unpaired: the chase goes on.
  EXPECT_EQ(chaser.chase_step(5.0f), 0);
  chaser.task.code = 376;
  chaser.partner_id = chased.id;
  EXPECT_EQ(chaser.chase_step(5.0f), 0);
  chased.task.code = 377;
  chased.partner_id = chaser.id;
  chaser.set_position(4, 4);
  EXPECT_EQ(chaser.chase_step(5.0f), 1);
  EXPECT_EQ(chaser.action.code, ACTION_IDLE);
  // Two cells apart, paired or not, it is no catch.
  chaser.set_position(3, 4);
  EXPECT_EQ(chaser.chase_step(5.0f), 0);
  // The other gone: the chase fails.
  chaser.orders[0].built_in.parameter = 999;
  EXPECT_EQ(chaser.chase_step(5.0f), 2);
  chaser.task.code = chased.task.code = 0;
}

TEST_F(UnitWalk, AChaseMovesAtMostOneCellAFrame) {
  BareUnit& chaser = add_unit(4, 4);
  add_unit(12, 4);
  chaser.facing.set_raw(0);
  EXPECT_EQ(chaser.chase_move(31.0f, 0), 1);
  EXPECT_EQ(chaser.tile_x, 5);
  EXPECT_FLOAT_EQ(chaser.footprint_left(), 4 * 32.0f + 31.0f);
  EXPECT_EQ(chaser.chase_move(31.0f, 0), 1) << "between cells it snaps to its tile";
  EXPECT_FLOAT_EQ(chaser.footprint_left(), 5 * 32.0f);
  EXPECT_EQ(chaser.chase_move(5.0f, 2), -1) << "another way first turns";
  block(6, 4, 6, 4);
  EXPECT_EQ(chaser.chase_move(5.0f, 0), 0);
}

// Areas by columns: 0-7 outside, 8-15 the first exhibit, 16-23 the second;
// a door on each fence, its first side's use point before it facing +x.
class UnitDoors : public UnitWalk {
 protected:
  void SetUp() override {
    UnitWalk::SetUp();
    fill_unit_map_items();
    ItemType& door = item_res.types[T_DOOR];
    ItemPart d1 = use_part("USE_FENCE_D1", 1), d2 = use_part("USE_FENCE_D2", 1);
    d2.x = 1;
    d2.direction = 4;
    door.groups[0] = {d1};
    door.groups[1] = {d2};
    door.group_count = 2;
    for (int k = 1; k <= 2; ++k) {
      Cage* c = zoo->cage_array.add_cage(zoo->id);
      for (int z = 0; z < 24; ++z)
        for (int x = 8 * k; x < 8 * k + 8; ++x) zoo->cell(x, z)->set_area_id(static_cast<std::uint16_t>(c->area_id));
    }
  }
  void TearDown() override {
    item_array.clear();
    UnitWalk::TearDown();
    item_res.release();
  }
  std::int32_t door(std::int16_t x, std::int16_t z) {
    const std::int32_t id = item_array.create(zoo->id, T_DOOR, 0, x, z);
    auto* d = static_cast<ItemFenceDoor*>(item_array.get(id));
    d->side_areas[0] = static_cast<std::int16_t>(zoo->cell(x, z)->area_id());
    d->side_areas[1] = static_cast<std::int16_t>(zoo->cell(x + 1, z)->area_id());
    return id;
  }
  // The unit on its way to (12, 5) through the door, at its step into it.
  static void at_door(Unit& u, std::int32_t door_id) {
    EXPECT_EQ(u.issue_order("UNIT_ORDER_MOVE", 12, 5), 1);
    u.passages[0] = door_id;
    u.passage_count = 1;
    u.set_action(UnitAction::make(ACTION_PASS_DOOR_WALK, 0, 0, 0), 0, true, 0);
  }
};

TEST_F(UnitDoors, AnEntryThroughTwoDoorsPassesTheNearerFirst) {
  const std::int32_t first = door(7, 5), second = door(15, 9);
  UnitAnimal& u = add_animal(2, 5);
  ASSERT_EQ(u.issue_order("UNIT_ORDER_MOVE", 20, 7), 1);
  // As the door route lists them: the door nearest the target first.
  u.passages[0] = second;
  u.passages[1] = first;
  u.passage_count = 2;
  std::vector<std::int32_t> passed;
  for (int i = 0; i < 3000 && u.order_count > 0; ++i) {
    frame();
    u.process_action();
    if (u.use_point_count > 0 && (passed.empty() || passed.back() != u.use_points[0].item_id))
      passed.push_back(u.use_points[0].item_id);
  }
  EXPECT_EQ(passed, (std::vector<std::int32_t>{first, second}));
  EXPECT_EQ(u.order_count, 0);
  EXPECT_EQ(u.tile_x, 20);
  EXPECT_EQ(u.tile_z, 7);
  EXPECT_EQ(u.passage_count, 0);
  EXPECT_EQ(u.use_point_count, 0) << "each door's use point is given back";
}

TEST_F(UnitDoors, ADoorWhoseFarPointIsTakenBlocksThenFails) {
  const std::int32_t only = door(7, 5);
  UnitAnimal& u = add_animal(7, 5);
  BareUnit& other = add_unit(1, 1);
  Item& d = *item_array.get(only);
  d.set_use_point_user(2, other.id, true);
  at_door(u, only);
  EXPECT_EQ(u.fence_door_step(), 0);
  EXPECT_EQ(u.action.code, ACTION_PASS_DOOR_WAIT);
  EXPECT_EQ(u.blocked_count, 1);
  u.blocked_count = 3;
  u.set_action(UnitAction::make(ACTION_PASS_DOOR_WALK, 0, 0, 0), 0, true, 0);
  EXPECT_EQ(u.fence_door_step(), 2);
  EXPECT_EQ(u.action.code, ACTION_IDLE);
  EXPECT_EQ(u.passage_count, 0);
  d.set_use_point_user(2, other.id, false);
}

// A unit standing on the door's far cell is asked to step aside, so the
// walker gets through once it has (left there, it held the door until the
// walker gave up).
TEST_F(UnitDoors, AUnitOnTheFarCellIsAskedToStepAside) {
  const std::int32_t only = door(7, 5);
  UnitAnimal& u = add_animal(7, 5);
  ProbeUnit& in_way = add_unit<ProbeUnit>(8, 5);
  zoo->register_unit(in_way.id);
  at_door(u, only);
  EXPECT_EQ(u.fence_door_step(), 0);
  EXPECT_EQ(u.action.code, ACTION_PASS_DOOR_WAIT);
  ASSERT_EQ(in_way.events.size(), 1u);
  EXPECT_EQ(in_way.events[0].first, int{GO_EVENT_UNIT_MOVE_AWAY});
  // Stepped aside, it leaves the door free.
  in_way.set_tile(10, 10);
  u.set_action(UnitAction::make(ACTION_PASS_DOOR_WALK, 0, 0, 0), 0, true, 0);
  EXPECT_EQ(u.fence_door_step(), 0);
  EXPECT_EQ(u.action.code, ACTION_PASS_DOOR1);
  u.release_use_point(*item_array.get(only));
}

}  // namespace

namespace {

TEST_F(UnitWalk, HeightComesFromWhatTheUnitStandsOnElseTheGround) {
  BareUnit& carrier = add_unit(3, 3);
  BareUnit& rider = add_unit(6, 6);
  const float ground = rider.y;
  carrier.y = 40.0f;
  rider.stand_on_unit(carrier);
  EXPECT_FLOAT_EQ(rider.y, 40.0f);
  EXPECT_FLOAT_EQ(rider.previous_y, ground);
  // A unit that is gone (or an id out of any range) is passed over.
  for (const std::int16_t gone : {std::int16_t{999}, std::int16_t{-3}}) {
    rider.stand_unit = gone;
    rider.recalc_z();
    EXPECT_FLOAT_EQ(rider.y, ground) << gone;
  }
  rider.stand_item = 12345;
  rider.recalc_z();
  EXPECT_FLOAT_EQ(rider.y, ground);
  rider.stand_on_ground();
  EXPECT_EQ(rider.stand_item, 0);
  EXPECT_EQ(rider.stand_unit, 0);
}

}  // namespace

namespace {

TEST_F(UnitWalk, TurnsTakeTheShorterWayAndStopOnTheTarget) {
  BareUnit& u = add_unit(3, 3);
  struct Case {
    std::uint8_t from, to;
    std::int16_t action;
  } cases[] = {{0, 64, ACTION_TURN_LEFT}, {64, 0, ACTION_TURN_RIGHT}, {250, 10, ACTION_TURN_LEFT}, {10, 250, ACTION_TURN_RIGHT}};
  for (const Case& c : cases) {
    u.facing.set_raw(c.from);
    u.turn_to(ByteAngle(c.to));
    EXPECT_EQ(u.action.code, c.action) << int(c.from) << "->" << int(c.to);
    const std::int32_t way = c.action == ACTION_TURN_LEFT ? 1 : -1;
    int frames = 0;
    while (u.turn_step(7, way) == 0 && frames < 100) ++frames;
    EXPECT_EQ(u.facing.raw(), c.to) << "no overshoot";
  }
  // A half turn goes either way.
  bool left = false, right = false;
  for (int i = 0; i < 64 && !(left && right); ++i) {
    u.facing.set_raw(0);
    u.turn_to(ByteAngle(128));
    (u.action.code == ACTION_TURN_LEFT ? left : right) = true;
  }
  EXPECT_TRUE(left && right);
}

}  // namespace
