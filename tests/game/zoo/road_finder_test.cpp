// The road finder on an L and T of roads crossing the zoo's walls: modes keep
// to their side, routes run goal end first along road cells, adjacent cells
// give two points, and the stamp wraps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/util.h"
#include "game/zoo/road_finder.h"
#include "game/zoo/road_graph.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/road_blocks.h"

namespace {

struct Route {
  bool reached = false;
  std::int32_t count = 0, length = 0;
  std::vector<RoutePoint> points;
};

// Blocks: the L is column 2 rows 0-6 and row 6 columns 2-8; the T's stem is
// column 6 rows 3-5; column 8 rows 2-5 rises from the L's end. Cells x < 18
// lie outside the walls, so block column 4 of row 6 straddles them.
class RoadFinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zoo = zoo_array.add_zoo(nullptr, 1, 40, 40, false);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 18; ++x) zoo->cell(x, y)->set_flag(CELL_OUTSIDE, true);
    for (int by = 0; by <= 6; ++by) lay_block(*zoo, 2, by);
    for (int bx = 3; bx <= 8; ++bx) lay_block(*zoo, bx, 6);
    for (int by = 3; by <= 5; ++by) lay_block(*zoo, 6, by);
    for (int by = 2; by <= 5; ++by) lay_block(*zoo, 8, by);
    ASSERT_EQ(zoo->road_graph->check_invariants(), "");
    util.set_seed(11);
  }
  void TearDown() override {
    zoo_array.release_all();
    std::free(buffer);
  }
  Route find(int sx, int sy, int gx, int gy, int mode) {
    Route r;
    r.reached = road_finder.find_path(*zoo, sx, sy, gx, gy, mode);
    RoutePoint* p = road_finder.retrieve(r.count, r.length, buffer, capacity);
    if (p) r.points.assign(p, p + r.count + 1);
    return r;
  }
  // Points on road cells, the count leaving out the start, the length the
  // Manhattan walk plus one.
  void expect_well_formed(const Route& r, int sx, int sy) {
    ASSERT_FALSE(r.points.empty());
    EXPECT_EQ(r.points.back().x, sx);
    EXPECT_EQ(r.points.back().y, sy);
    int walk = 0;
    for (std::size_t i = 0; i < r.points.size(); ++i) {
      EXPECT_NE(zoo->cell(r.points[i].x, r.points[i].y)->road_piece_id(), 0) << i;
      if (i > 0) walk += std::abs(r.points[i].x - r.points[i - 1].x) + std::abs(r.points[i].y - r.points[i - 1].y);
    }
    EXPECT_EQ(r.length, walk + 1);
  }
  // The runs of the route apart from the start run.
  std::vector<const RoadNode*> runs_used() {
    std::vector<const RoadNode*> runs;
    for (const RoadNode* n = road_finder.result_node(); n && n->parent; n = n->parent) runs.push_back(n);
    return runs;
  }

  Zoo* zoo = nullptr;
  RoutePoint* buffer = nullptr;
  std::int16_t capacity = 0;
};

TEST_F(RoadFinderTest, ModesKeepToTheirSideOfTheWalls) {
  struct Case {
    int sx, sy, gx, gy, mode;
    bool reached;
  } cases[] = {
      {9, 1, 33, 9, 0, true},                      // outside to inside over the straddling block
      {9, 1, 33, 9, ROAD_OUTSIDE_ONLY, false},     // the way in straddles the walls
      {9, 1, 33, 9, ROAD_INSIDE_ONLY, false},      // every run beside the start is outside
      {9, 1, 9, 25, ROAD_OUTSIDE_ONLY, true},      // to the L's corner
      {33, 9, 25, 13, ROAD_INSIDE_ONLY, true},     // between the inside stems
      {33, 9, 25, 13, ROAD_OUTSIDE_ONLY, false},
      {25, 13, 9, 1, ROAD_INSIDE_ONLY, false},
  };
  for (const Case& c : cases) {
    const Route r = find(c.sx, c.sy, c.gx, c.gy, c.mode);
    EXPECT_EQ(r.reached, c.reached) << c.sx << "," << c.sy << " mode " << c.mode;
    expect_well_formed(r, c.sx, c.sy);
    for (const RoadNode* n : runs_used()) {
      if (c.mode == ROAD_OUTSIDE_ONLY) {
        EXPECT_EQ(n->outside, 1) << n->x1 << "," << n->y1;
      }
      if (c.mode == ROAD_INSIDE_ONLY) {
        EXPECT_EQ(n->outside, 0) << n->x1 << "," << n->y1;
      }
    }
    if (c.reached) {
      EXPECT_EQ(road_finder.result_node(), zoo->road_graph->node_at(c.gx, c.gy));
    }
  }
}

TEST_F(RoadFinderTest, RoutesRunGoalEndFirstThroughTheMiddleLanes) {
  const Route r = find(8, 0, 35, 8, 0);  // both on the outer edge of their road
  ASSERT_TRUE(r.reached);
  expect_well_formed(r, 8, 0);
  EXPECT_EQ(r.points.front().x, 34);  // pulled one cell into the goal's road
  EXPECT_EQ(r.points.front().y, 9);
  const RoutePoint a = r.points[r.points.size() - 2];  // one cell in before the start
  EXPECT_EQ(a.x, 9);
  EXPECT_EQ(a.y, 1);
  for (const RoutePoint& p : r.points) {
    if (&p == &r.points.back()) break;
    const RoadNode* run = zoo->road_graph->node_at(p.x, p.y);
    EXPECT_TRUE((p.x > run->x1 && p.x < run->x2) || (p.y > run->y1 && p.y < run->y2)) << p.x << "," << p.y;
  }
  EXPECT_GE(capacity, r.count + 1);

  const Route same_run = find(9, 2, 10, 20, 0);
  EXPECT_TRUE(same_run.reached);
  expect_well_formed(same_run, 9, 2);
  EXPECT_EQ(same_run.points.front().y, 20);

  const Route adjacent = find(9, 9, 10, 10, ROAD_INSIDE_ONLY);
  EXPECT_TRUE(adjacent.reached);
  ASSERT_EQ(adjacent.points.size(), 2u);
  EXPECT_EQ(adjacent.count, 1);
  EXPECT_EQ(adjacent.length, 3);
  EXPECT_EQ(adjacent.points[0].x, 10);

  const Route off_road = find(0, 0, 33, 9, 0);
  EXPECT_FALSE(off_road.reached);
  EXPECT_TRUE(off_road.points.empty());
  EXPECT_EQ(off_road.count, 0);
}

TEST_F(RoadFinderTest, AFailedSearchLeadsToTheVisitedRunNearestTheGoal) {
  // Off the roads below the L: its corner is 11 away, the start run 15.
  const Route r = find(9, 1, 20, 38, ROAD_OUTSIDE_ONLY);
  ASSERT_FALSE(r.reached);
  EXPECT_EQ(road_finder.result_node(), zoo->road_graph->node_at(8, 24));
  expect_well_formed(r, 9, 1);
  EXPECT_EQ(r.points.front().x, 10);  // the goal clamped into the corner's middle lanes
  EXPECT_EQ(r.points.front().y, 26);

  // Runs at the same gap: the one reached with the lower cost, here the start run.
  find(9, 1, 33, 9, ROAD_OUTSIDE_ONLY);
  EXPECT_EQ(road_finder.result_node(), zoo->road_graph->node_at(9, 1));
}

TEST_F(RoadFinderTest, TheStampWrapClearsEveryRunsStamp) {
  road_finder.set_stamp(RoadFinder::MAX_STAMP - 1);
  EXPECT_TRUE(road_finder.find_path(*zoo, 9, 1, 33, 9, 0));
  EXPECT_EQ(road_finder.stamp(), RoadFinder::MAX_STAMP);
  EXPECT_TRUE(road_finder.find_path(*zoo, 9, 1, 33, 9, 0));
  EXPECT_EQ(road_finder.stamp(), 1u);
  Zoo* rival = zoo_array.add_zoo(nullptr, 2, 20, 20, false);  // its runs are cleared too
  lay_block(*rival, 0, 0);
  lay_block(*rival, 1, 0);
  lay_block(*rival, 1, 1);
  road_finder.set_stamp(RoadFinder::MAX_STAMP - 1);
  EXPECT_TRUE(road_finder.find_path(*rival, 1, 1, 5, 5, 0));
  EXPECT_TRUE(road_finder.find_path(*zoo, 9, 1, 33, 9, 0));
  EXPECT_EQ(road_finder.stamp(), 1u);
  for (const Zoo* z : {zoo, rival}) {
    const RoadGraph& graph = *z->road_graph;
    for (int id = 1; id <= graph.count(); ++id)
      if (const RoadNode* n = graph.node(id)) {
        EXPECT_LE((n->search >> 1) & 0x1FFFFFFF, 1u) << id;
      }
  }
  const Route r = find(9, 1, 33, 9, 0);
  EXPECT_TRUE(r.reached);
  expect_well_formed(r, 9, 1);
}

}  // namespace
