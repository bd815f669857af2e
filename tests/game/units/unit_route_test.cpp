// Planning walks: joining routes, the grid and road legs of find_route and
// the fence doors of plan_passages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/objects/item_fence_door.h"
#include "game/people/unit_visitor.h"
#include "game/zoo/path_finder.h"
#include "tests/support/road_blocks.h"
#include "tests/support/unit_map_fixture.h"

namespace {

void fill(UnitRoute& r, std::initializer_list<RouteNode> nodes, std::int32_t count) {
  r.release();
  r.init();
  r.nodes = static_cast<RouteNode*>(std::realloc(r.nodes, sizeof(RouteNode) * nodes.size()));
  r.capacity = static_cast<std::int16_t>(nodes.size());
  std::int32_t i = 0;
  for (const RouteNode& n : nodes) r.nodes[i++] = n;
  r.cursor = i - 1;
  r.count = count;
}

std::vector<std::pair<int, int>> cells(const UnitRoute& r) {
  std::vector<std::pair<int, int>> out;
  for (std::int32_t i = 0; i <= r.cursor; ++i) out.emplace_back(r.nodes[i].x, r.nodes[i].z);
  return out;
}

TEST(UnitRouteJoin, TheOtherRouteIsWalkedAfterThisOne) {
  UnitRoute mine, other;
  fill(mine, {{9, 9}, {5, 5}, {1, 1}}, 9);  // from (1, 1) to (9, 9)
  fill(other, {{20, 9}, {15, 12}, {9, 9}}, 12);
  mine.join(other);
  const std::vector<std::pair<int, int>> walk = {{20, 9}, {15, 12}, {9, 9}, {5, 5}, {1, 1}};
  EXPECT_EQ(cells(mine), walk);
  EXPECT_EQ(mine.count, 21);
  EXPECT_GE(mine.capacity, 5);

  UnitRoute empty;
  empty.init();
  mine.join(empty);  // nothing to add
  EXPECT_EQ(cells(mine), walk);
  RouteNode* held = mine.nodes;
  empty.join(mine);  // an empty route takes the other's nodes
  EXPECT_EQ(empty.nodes, held);
  EXPECT_EQ(cells(empty), walk);
  EXPECT_EQ(empty.count, 21);
}

class UnitRoutes : public UnitMapFixture {
 protected:
  void SetUp() override {
    UnitMapFixture::SetUp();
    path_finder.init();
  }
  void TearDown() override {
    path_finder.deinit();
    UnitMapFixture::TearDown();
  }
  // Cells of columns x1 .. x2 carry the outside flag.
  void outside(int x1, int x2) {
    for (int z = 0; z < 20; ++z)
      for (int x = x1; x <= x2; ++x) zoo->cell(x, z)->set_flag(CELL_OUTSIDE, true);
  }
};

TEST_F(UnitRoutes, TheOwnTileIsAOneNodeRoute) {
  ProbeUnit& u = add(4, 4, 1);
  EXPECT_EQ(u.find_route(4, 4, false), 1);
  EXPECT_EQ(u.route.cursor, 0);
  EXPECT_EQ(u.route.count, 1);
  EXPECT_EQ(u.route.nodes[0].x, 4);
  EXPECT_EQ(u.route.nodes[0].z, 4);
}

TEST_F(UnitRoutes, ALargeAnimalWalksRoundAWall) {
  UnitAnimal& a = add<UnitAnimal>(2, 2, 3);
  for (int z = 0; z < 16; ++z) block(9, z);
  ASSERT_EQ(a.find_route(14, 10, false), 1);
  EXPECT_EQ(std::make_pair(int{a.route.nodes[0].x}, int{a.route.nodes[0].z}), std::make_pair(14, 10));
  const RouteNode& start = a.route.nodes[a.route.cursor];
  EXPECT_EQ(std::make_pair(int{start.x}, int{start.z}), std::make_pair(2, 2));
  for (int z = 16; z < 20; ++z) block(9, z);  // now shut in
  EXPECT_EQ(a.find_route(14, 10, false), 2);
  EXPECT_FALSE(a.route.is_empty());
}

TEST_F(UnitRoutes, AVisitorGoingOutOfTheZooMayCrossBothKindsOfLand) {
  outside(10, 19);
  UnitVisitor& v = add<UnitVisitor>(2, 2, 1);
  EXPECT_EQ(v.find_route(15, 12, false), 1);  // mode 0: inside and outside cells
  EXPECT_EQ(std::make_pair(int{v.route.nodes[0].x}, int{v.route.nodes[0].z}), std::make_pair(15, 12));
  UnitHuman& keeper = add<UnitHuman>(2, 4, 1);
  EXPECT_NE(keeper.find_route(15, 12, false), 1);  // other people stay inside
}

TEST_F(UnitRoutes, AVisitorOnTheRoadFollowsItToTheTarget) {
  for (int bx = 0; bx < 5; ++bx) lay_block(*zoo, bx, 1);  // cells z 4 .. 7 across the map
  lay_block(*zoo, 4, 2);
  UnitVisitor& v = add<UnitVisitor>(1, 5, 1);
  ASSERT_EQ(v.find_route(18, 10, false), 1);
  EXPECT_EQ(std::make_pair(int{v.route.nodes[0].x}, int{v.route.nodes[0].z}), std::make_pair(18, 10));
  const RouteNode& start = v.route.nodes[v.route.cursor];
  EXPECT_EQ(std::make_pair(int{start.x}, int{start.z}), std::make_pair(1, 5));
}

TEST_F(UnitRoutes, AVisitorOffTheRoadStopsAtTheFirstRoadItReaches) {
  for (int bx = 0; bx < 5; ++bx) lay_block(*zoo, bx, 1);  // cells z 4 .. 7 across the map
  for (int z = 8; z < 20; ++z) block(9, z);               // a wall below the road
  UnitVisitor& v = add<UnitVisitor>(2, 12, 1);
  ASSERT_EQ(v.find_route(17, 13, false), 1);
  EXPECT_EQ(std::make_pair(int{v.route.nodes[0].x}, int{v.route.nodes[0].z}), std::make_pair(17, 13));
  bool on_road = false;
  for (std::int32_t i = 1; i < v.route.cursor; ++i) on_road |= v.route.nodes[i].z >= 4 && v.route.nodes[i].z <= 7;
  EXPECT_TRUE(on_road);
}

// A person's footprint is off the map while it plans; its legs start on road
// nodes, where the finder once put a lifted footprint back: a unit's mark on
// a cell nobody stood on, which blocked every walker after it.
TEST_F(UnitRoutes, APersonsPlanningLeavesNoMarkWhereItDoesNotStand) {
  for (int bx = 0; bx < 5; ++bx) lay_block(*zoo, bx, 1);  // cells z 4 .. 7 across the map
  for (int z = 8; z < 20; ++z) block(9, z);               // a wall below the road
  UnitHuman& p = add<UnitHuman>(2, 12, 1);
  mark(p);
  ASSERT_EQ(p.find_route(17, 13, false), 1);
  for (int z = 0; z < 20; ++z)
    for (int x = 0; x < 20; ++x) {
      const std::uint16_t held = zoo->cell(x, z)->occupancy_value();
      const bool unit_mark = held == OCCUPANCY_UNIT || held == OCCUPANCY_GATE_UNIT;
      EXPECT_EQ(unit_mark, x == 2 && z == 12) << x << "," << z;
    }
}

// Areas: the outside (0) and cages 1 .. n, cage k owning column 2k; doors
// join two areas.
class UnitPassages : public UnitMapFixture {
 protected:
  void cages(int n) {
    for (int k = 1; k <= n; ++k) {
      Cage* c = zoo->cage_array.add_cage(zoo->id);
      for (int z = 0; z < 20; ++z) zoo->cell(2 * k, z)->set_area_id(static_cast<std::uint16_t>(c->area_id));
    }
  }
  std::int32_t door(std::int16_t a, std::int16_t b) {
    const std::int32_t id = item_array.create(zoo->id, T_DOOR, 0, 0, static_cast<std::int16_t>(doors++));
    auto* d = static_cast<ItemFenceDoor*>(item_array.get(id));
    d->side_areas[0] = a;
    d->side_areas[1] = b;
    zoo->register_item(*d);
    return id;
  }
  std::vector<std::int32_t> listed(const Unit& u) { return {u.passages, u.passages + u.passage_count}; }
  int doors = 0;
};

TEST_F(UnitPassages, TheListRunsFromTheTargetBack) {
  cages(4);
  ProbeUnit& u = add(1, 1, 1);  // outside every cage
  EXPECT_EQ(u.plan_passages(6, 3), 0);  // no doors
  const std::int32_t d01 = door(0, 1), d12 = door(1, 2), d23 = door(2, 3);
  door(3, 9);  // a side naming no cage is skipped
  door(2, 2);  // both sides one area
  EXPECT_EQ(u.plan_passages(1, 9), 2);  // the same area
  EXPECT_EQ(u.passage_count, 0);
  EXPECT_EQ(u.plan_passages(6, 3), 1);
  EXPECT_EQ(listed(u), (std::vector<std::int32_t>{d23, d12, d01}));
  EXPECT_EQ(u.plan_passages(8, 3), 0);  // cage 4 has no door
}

TEST_F(UnitPassages, ParallelDoorsAreBothChosen) {
  cages(2);
  ProbeUnit& u = add(1, 1, 1);
  const std::int32_t a = door(0, 1), b = door(0, 1), inner = door(1, 2);
  std::set<std::int32_t> first_doors;
  util.set_seed(77);
  for (int run = 0; run < 16; ++run) {
    ASSERT_EQ(u.plan_passages(4, 0), 1);
    ASSERT_EQ(u.passage_count, 2);
    EXPECT_EQ(u.passages[0], inner);
    first_doors.insert(u.passages[1]);
  }
  EXPECT_EQ(first_doors, (std::set<std::int32_t>{a, b}));
}

TEST_F(UnitPassages, ALongDoorRouteIsCutToTen) {
  cages(8);
  ProbeUnit& u = add(1, 1, 1);
  std::vector<std::int32_t> chain;
  for (std::int16_t k = 0; k < 8; ++k) chain.push_back(door(k, static_cast<std::int16_t>(k + 1)));
  EXPECT_EQ(u.plan_passages(16, 0), 1);
  EXPECT_EQ(u.passage_count, 8);
  for (std::int16_t k = 1; k <= 3; ++k) zoo->cage_array.add_cage(zoo->id);
  for (int z = 0; z < 20; ++z) {
    zoo->cell(17, z)->set_area_id(9);
    zoo->cell(18, z)->set_area_id(10);
    zoo->cell(19, z)->set_area_id(11);
  }
  for (std::int16_t k = 8; k < 11; ++k) chain.push_back(door(k, static_cast<std::int16_t>(k + 1)));
  EXPECT_EQ(u.plan_passages(18, 0), 3);  // exactly ten doors
  EXPECT_EQ(u.passage_count, 10);
  EXPECT_EQ(u.plan_passages(19, 0), 3);
  ASSERT_EQ(u.passage_count, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(u.passages[i], chain[static_cast<std::size_t>(10 - i)]) << i;
}

}  // namespace
