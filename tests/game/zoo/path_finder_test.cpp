// The grid path finder on small maps drawn in code: route shape and length,
// gates, the closest-node fallback, the freed rectangle, repeatability,
// footprints of larger movers and the budget limits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/core/util.h"
#include "game/zoo/path_finder.h"
#include "game/zoo/walk_changes.h"
#include "game/zoo/zoo.h"

namespace {

// One search's result, copied out of the shared buffer. count is the number of legs, so a route
// with legs has count + 1 points; length counts cells including the start.
struct Route {
  bool reached = false;
  std::int32_t count = 0, length = 0;
  std::vector<RoutePoint> points;
};

class PathFinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_finder.init();
    path_finder.set_mover(1, 1, 0, 0, 0, nullptr);
  }
  // retrieve() hands the buffer back through the reference and later calls reuse it, so it is
  // freed once here. Freeing null does nothing, which covers tests that fetched no route.
  void TearDown() override { std::free(buffer); }

  void map(int w, int h) { ASSERT_TRUE(zoo.init(nullptr, 1, w, h)); }
  // A later call overwrites an earlier one, which is how the tests put a gate into a wall or open
  // it.
  void block(int x1, int y1, int x2, int y2, std::uint16_t value = OCCUPANCY_ITEM) {
    zoo.set_occupancy(x1, y1, x2, y2, value);
  }
  Route find(int sx, int sy, int gx, int gy, int budget = 0, int tolerance = 0) {
    Route r;
    // The rectangle 0, 0 to -1, -1 ends before it starts, so no cells are freed. A budget of 0
    // stands for the default.
    r.reached = path_finder.find_path(zoo, sx, sy, gx, gy, 0, 0, -1, -1, false, false, budget, tolerance);
    RoutePoint* p = path_finder.retrieve(r.count, r.length, buffer, capacity);
    // A null result leaves points empty. Otherwise the points are copied, since the next search
    // writes into the same buffer.
    if (p) r.points.assign(p, p + r.count + 1);
    return r;
  }
  // Every leg is straight or diagonal and the mover's cells along it pass.
  void expect_walkable(const Route& r, int w = 1, int h = 1) {
    // Points run from the goal end to the start, so each leg is walked from point i towards point
    // i - 1, the way the mover goes.
    for (std::size_t i = 1; i < r.points.size(); ++i) {
      int x = r.points[i].x, y = r.points[i].y;
      const int dx = (r.points[i - 1].x > x) - (r.points[i - 1].x < x);
      const int dy = (r.points[i - 1].y > y) - (r.points[i - 1].y < y);
      // dx and dy are -1, 0 or 1, so both coordinates arrive together on a straight or diagonal
      // leg. The step comes before the check, which leaves the start cell untested: the mover may
      // be standing on a marked cell.
      while (x != r.points[i - 1].x || y != r.points[i - 1].y) {
        x += dx;
        y += dy;
        for (int cy = y; cy < y + h; ++cy)
          for (int cx = x; cx < x + w; ++cx) ASSERT_EQ(zoo.cell(cx, cy)->occupancy_value() % 3, 0) << cx << "," << cy;
      }
    }
  }

  Zoo zoo;
  RoutePoint* buffer = nullptr;
  std::int16_t capacity = 0;
};

TEST_F(PathFinderTest, StraightAndTurningRoutesRunGoalEndFirst) {
  map(20, 20);
  const Route straight = find(2, 5, 9, 5);
  ASSERT_TRUE(straight.reached);
  EXPECT_EQ(straight.count, 1);
  // From x = 2 to 9 is 7 steps, and the start cell makes 8.
  EXPECT_EQ(straight.length, 8);
  ASSERT_EQ(straight.points.size(), 2u);
  EXPECT_EQ(straight.points[0].x, 9);
  EXPECT_EQ(straight.points[1].x, 2);

  const Route turn = find(2, 2, 8, 5);
  ASSERT_TRUE(turn.reached);
  // The way covers 6 cells in x and 3 in y: 3 diagonal and 3 straight steps, so two legs and 7
  // cells with the start.
  EXPECT_EQ(turn.count, 2);
  EXPECT_EQ(turn.length, 7);
  EXPECT_EQ(turn.points.front().x, 8);
  EXPECT_EQ(turn.points.front().y, 5);
  EXPECT_GE(capacity, 3);

  const Route there = find(4, 4, 5, 5, 0, 1);  // within the tolerance at once
  EXPECT_TRUE(there.reached);
  // The start is one diagonal step from the goal, which the tolerance of 1 accepts, so there are
  // no legs and no points to copy.
  EXPECT_EQ(there.count, 0);
  EXPECT_TRUE(there.points.empty());
}

TEST_F(PathFinderTest, TheShortestWayThroughAFenceGateTakesTheChebyshevSteps) {
  map(20, 20);
  block(10, 0, 10, 19);
  block(10, 15, 10, 15, OCCUPANCY_GATE);
  const Route r = find(5, 5, 15, 5);
  ASSERT_TRUE(r.reached);
  EXPECT_EQ(r.length, 21);  // 10 steps to the gate, 10 beyond
  std::int32_t remaining = -1;
  // The cost counts steps, one less than the length, and nothing remains because the goal was
  // reached.
  EXPECT_EQ(path_finder.path_cost(remaining), 20);
  EXPECT_EQ(remaining, 0);
  expect_walkable(r);

  block(10, 15, 10, 15, OCCUPANCY_UNIT);  // a unit standing in the gate blocks it
  EXPECT_FALSE(find(5, 5, 15, 5).reached);
  path_finder.set_mover(1, 1, PATH_TEST_NOT_BLOCKED, 0, 0, nullptr);  // unless units do not count
  EXPECT_TRUE(find(5, 5, 15, 5).reached);
}

TEST_F(PathFinderTest, AnUnreachableGoalLeadsToTheNearestVisitedNodeWithFewestSteps) {
  map(20, 20);
  block(12, 7, 18, 7);
  block(12, 13, 18, 13);
  block(12, 7, 12, 13);
  block(18, 7, 18, 13);
  const Route r = find(2, 10, 15, 10);
  EXPECT_FALSE(r.reached);
  ASSERT_FALSE(r.points.empty());
  // Many cells lie 4 from the goal; those beside the box's west side take 9
  // steps, those above and below it 10 or more.
  EXPECT_EQ(Util::chebyshev_distance(r.points.front().x, r.points.front().y, 15, 10), 4);
  // The nearest cells on the west side have x = 11, which is 9 steps from x = 2 and so 10 cells
  // with the start.
  EXPECT_EQ(r.length, 10);
  expect_walkable(r);
}

TEST_F(PathFinderTest, TheFreedRectangleIsRestoredAndTheMoversOwnCellsLeftAlone) {
  map(20, 20);
  block(10, 0, 10, 19);
  block(10, 4, 10, 4, OCCUPANCY_GATE_UNIT);
  zoo.cell(10, 5)->occupancy = 0x7F01;  // high bits of the word come back too
  path_finder.set_mover(2, 2, 0, 0, 0, nullptr);
  zoo.mark_unit_footprint(8, 4, 9, 5, true);
  // The whole occupancy word of every cell is kept, not just its value, so that lost high bits
  // would show up too.
  std::vector<std::uint16_t> before;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) before.push_back(zoo.cell(x, y)->occupancy);

  // The callback has no captures because it is passed as a plain function, so what it sees has to
  // go into statics.
  static std::uint16_t own_seen, rect_seen;
  path_finder.set_mover(2, 2, 0, 0, 0, [](Zoo& z, int, int, int, int) {
    own_seen = z.cell(8, 4)->occupancy_value();
    rect_seen = z.cell(10, 5)->occupancy_value();
    return false;
  });
  // The freed rectangle, (8, 3) to (11, 6), covers the mover's own four cells as well as a stretch
  // of the wall. The callback looks at one cell of each while the search runs.
  EXPECT_TRUE(path_finder.find_path(zoo, 8, 4, 14, 4, 8, 3, 11, 6, false, true, 0, 0));
  EXPECT_EQ(own_seen, OCCUPANCY_UNIT);
  // The wall cell reads as free during the search although its stored word was 0x7F01; the loop
  // below checks that the word is back afterwards.
  EXPECT_EQ(rect_seen, OCCUPANCY_FREE);
  std::size_t i = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x, ++i) ASSERT_EQ(zoo.cell(x, y)->occupancy, before[i]) << x << "," << y;

  // More than 900 cells: refused as if the budget were spent, nothing touched.
  EXPECT_FALSE(path_finder.find_path(zoo, 8, 4, 14, 4, 0, 0, 30, 29, true, true, 0, 0));
  // Starting at -1 shows that retrieve() sets the count itself even when it has no route to give.
  std::int32_t count = -1, length = -1;
  EXPECT_EQ(path_finder.retrieve(count, length, buffer, capacity), nullptr);
  EXPECT_EQ(count, 0);
  i = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x, ++i) ASSERT_EQ(zoo.cell(x, y)->occupancy, before[i]);
}

TEST_F(PathFinderTest, WithoutVariationTheSameSearchGivesTheSameRoute) {
  map(40, 40);
  block(20, 5, 20, 34);
  block(5, 20, 34, 20);
  block(20, 20, 20, 20, OCCUPANCY_GATE);
  const Route a = find(3, 3, 36, 36);
  const Route b = find(3, 3, 36, 36);
  ASSERT_TRUE(a.reached);
  ASSERT_EQ(a.points.size(), b.points.size());
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    EXPECT_EQ(a.points[i].x, b.points[i].x);
    EXPECT_EQ(a.points[i].y, b.points[i].y);
  }
  // With variation the route may change but stays shortest and walkable.
  path_finder.set_mover(1, 1, 0, 1, 0, nullptr);
  // A fixed seed makes the varied route the same on every run of the test.
  util.set_seed(7);
  const Route c = find(3, 3, 36, 36);
  ASSERT_TRUE(c.reached);
  EXPECT_EQ(c.length, a.length);
  expect_walkable(c);
}

TEST_F(PathFinderTest, ALargeMoversDiagonalStepTestsTheNewRowAndTheNewColumn) {
  struct Case {
    int sx, sy, gx, gy, bx, by;
    bool reached;
  } cases[] = {
      {2, 2, 3, 3, 4, 3, false}, {2, 2, 3, 3, 3, 4, false}, {2, 2, 3, 3, 1, 1, true},
      {3, 3, 2, 2, 2, 3, false}, {3, 3, 2, 2, 3, 2, false}, {3, 3, 2, 2, 4, 4, true},
      {2, 3, 3, 2, 4, 3, false}, {3, 2, 2, 3, 2, 4, false},
  };
  // A 2 by 2 mover at (3, 3) covers (3, 3) to (4, 4), so a block at (4, 3) lies in the goal's own
  // footprint and no detour helps. In each refused case the block sits in the goal footprint; in
  // the two accepted ones it lies in the cells left behind.
  for (const Case& c : cases) {
    map(10, 10);
    block(c.bx, c.by, c.bx, c.by);
    path_finder.set_mover(2, 2, 0, 0, 0, nullptr);
    const Route r = find(c.sx, c.sy, c.gx, c.gy);
    EXPECT_EQ(r.reached, c.reached) << c.sx << "," << c.sy << " blocked " << c.bx << "," << c.by;
    if (c.reached) {
      // A single diagonal step: the start and the goal.
      EXPECT_EQ(r.length, 2);
    }
    expect_walkable(r, 2, 2);
  }
}

TEST_F(PathFinderTest, TheModeChoosesTheCellsAMoverMayEnter) {
  // Row 1 is the only way; its middle cell differs per case.
  struct Case {
    std::int32_t mode;
    std::int16_t area;
    // Changes the middle cell before the search. The same mark appears with and without the human
    // mode, which shows that the flag counts for that mode and not for mode 0.
    void (*mark)(ZooCell&);
    bool reached;
  } cases[] = {
      {0, 0, [](ZooCell&) {}, true},
      {PATH_CLASS_HUMAN, 0, [](ZooCell& c) { c.set_human_passable(false); }, false},
      {0, 0, [](ZooCell& c) { c.set_human_passable(false); }, true},
      {PATH_CLASS_ANIMAL, 0, [](ZooCell& c) { c.set_flag(CELL_ANIMAL, false); }, false},
      {PATH_CLASS_SWIMMER, 0, [](ZooCell& c) { c.set_flag(CELL_SWIMMER, false); }, false},
      {PATH_INSIDE_ONLY, 0, [](ZooCell& c) { c.set_flag(CELL_OUTSIDE, true); }, false},
      {PATH_OUTSIDE_ONLY, 0, [](ZooCell&) {}, false},
      {PATH_NO_ROAD_EDGE, 0, [](ZooCell& c) { c.set_flag(CELL_ROAD_EDGE, true); }, false},
      {0, 2, [](ZooCell&) {}, false},  // another enclosure's area
      {PATH_TEST_ROAD, 0, [](ZooCell&) {}, false},
  };
  for (const Case& c : cases) {
    map(12, 3);
    // Rows 0 and 2 are walled, so a refused cell in row 1 cannot be passed by a detour.
    block(0, 0, 11, 0);
    block(0, 2, 11, 2);
    c.mark(*zoo.cell(6, 1));
    path_finder.set_mover(1, 1, c.mode, 0, c.area, nullptr);
    EXPECT_EQ(find(1, 1, 10, 1).reached, c.reached) << std::hex << c.mode;
  }
}

TEST_F(PathFinderTest, TheBudgetDefaultsTo8000AndNeverOverrunsThePool) {
  map(120, 120);
  // A closed box round the goal makes the search fail, so it runs until the budget stops it and
  // the node counts show the limit.
  block(100, 100, 110, 100);
  block(100, 110, 110, 110);
  block(100, 100, 100, 110);
  block(110, 100, 110, 110);
  EXPECT_FALSE(find(2, 2, 105, 105, 0).reached);
  const std::int32_t with_default = path_finder.node_count();
  EXPECT_FALSE(find(2, 2, 105, 105, 8000).reached);
  EXPECT_EQ(path_finder.node_count(), with_default);
  EXPECT_FALSE(find(2, 2, 105, 105, 7999).reached);
  // One less in the budget must give fewer nodes, which shows that the search really stopped at
  // the budget and not for want of cells.
  EXPECT_LT(path_finder.node_count(), with_default);

  map(480, 480);
  block(400, 400, 410, 400);
  block(400, 410, 410, 410);
  block(400, 400, 400, 410);
  block(410, 400, 410, 410);
  // The map has 230400 cells and the budget is far above that, so here the pool's size is what
  // must hold the search. A route to the nearest node is still expected.
  const Route r = find(240, 240, 405, 405, 1000000);
  EXPECT_FALSE(r.reached);
  EXPECT_LE(path_finder.node_count(), PathFinder::MAX_NODES);
  EXPECT_FALSE(r.points.empty());
}

// A walled pen round (20, 10) on a 30 x 30 map: every search into it fails.
class RememberedFailures : public PathFinderTest {
 protected:
  // The base comes first: it prepares the finder and sets the 1 by 1 mover that the searches into
  // the pen use.
  void SetUp() override {
    PathFinderTest::SetUp();
    make_pen();
  }
  // Sets up the map afresh each time, so calling it again also stands for starting a new game with
  // identical walls.
  void make_pen() {
    map(30, 30);
    block(18, 8, 22, 8);
    block(18, 12, 22, 12);
    block(18, 8, 18, 12);
    block(22, 8, 22, 12);
  }
  Route into_pen() { return find(2, 2, 20, 10); }
  static void expect_same(const Route& a, const Route& b) {
    EXPECT_EQ(a.reached, b.reached);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.length, b.length);
    ASSERT_EQ(a.points.size(), b.points.size());
    for (std::size_t i = 0; i < a.points.size(); ++i) {
      EXPECT_EQ(a.points[i].x, b.points[i].x) << i;
      EXPECT_EQ(a.points[i].y, b.points[i].y) << i;
    }
  }
};

TEST_F(RememberedFailures, TheSameFailureIsAnsweredFromMemoryWithTheSameRoute) {
  const Route first = into_pen();
  ASSERT_FALSE(first.reached);
  ASSERT_FALSE(first.points.empty());  // to the pen's wall, as near as it got
  // The cost and node count are read before the second search, because an answer from memory must
  // bring these back along with the route.
  std::int32_t remaining = 0;
  const std::int32_t cost = path_finder.path_cost(remaining);
  const std::int32_t nodes = path_finder.node_count();
  const std::int64_t before = path_finder.remembered_answers();

  const Route again = into_pen();
  // The counter tells the two ways apart: the route alone would look the same from a repeated
  // search.
  EXPECT_EQ(path_finder.remembered_answers(), before + 1);
  expect_same(again, first);
  std::int32_t remaining_again = 0;
  EXPECT_EQ(path_finder.path_cost(remaining_again), cost);
  EXPECT_EQ(remaining_again, remaining);
  EXPECT_EQ(path_finder.node_count(), nodes);

  // A search that succeeds in between leaves the memory standing.
  EXPECT_TRUE(find(2, 2, 6, 6).reached);
  expect_same(into_pen(), first);
  EXPECT_EQ(path_finder.remembered_answers(), before + 2);
}

TEST_F(RememberedFailures, AChangedCellMakesItSearchAgain) {
  const Route first = into_pen();
  ASSERT_FALSE(first.reached);
  const std::int64_t before = path_finder.remembered_answers();
  // A unit marked far from the pen: any change counts.
  zoo.mark_unit_footprint(0, 29, 0, 29, true);
  // The same route with an unchanged counter means that the search ran again instead of being
  // answered from memory.
  expect_same(into_pen(), first);
  EXPECT_EQ(path_finder.remembered_answers(), before);
  // The wall opened: the search runs and gets in.
  block(20, 12, 20, 12, OCCUPANCY_FREE);
  EXPECT_TRUE(into_pen().reached);
  EXPECT_EQ(path_finder.remembered_answers(), before);
}

TEST_F(RememberedFailures, ANewMapAFreedOneAndTheFindersInitForgetIt) {
  const Route first = into_pen();
  ASSERT_FALSE(first.reached);
  const std::int64_t before = path_finder.remembered_answers();
  const auto cases = {
      std::function<void()>([this] { make_pen(); }),                  // a new game's map, the same cells
      std::function<void()>([this] { zoo.release(), make_pen(); }),   // the world ended and began again
      std::function<void()>([] { path_finder.init(); }),
  };
  for (const auto& forget : cases) {
    // In the first pass this is itself answered from memory; in later ones it stores the failure
    // again after the previous case dropped it.
    into_pen();  // remembered again
    forget();
    // Set again for every case, so that a different mover cannot be the reason for a fresh search.
    path_finder.set_mover(1, 1, 0, 0, 0, nullptr);
    // Read after the forgetting step, so an answer from memory at the top of the loop does not
    // count against the check below.
    const std::int64_t answers = path_finder.remembered_answers();
    expect_same(into_pen(), first);
    EXPECT_EQ(path_finder.remembered_answers(), answers);
  }
  // Shows that the memory was in use at all; without it the loop would also pass with a finder
  // that remembers nothing.
  EXPECT_GT(path_finder.remembered_answers(), before);
}

TEST_F(RememberedFailures, SearchesWithVariationAreNeverRemembered) {
  // The fourth argument turns variation on. Two equal failures in a row must then leave the
  // counter where it was, as a repeat might give another route.
  path_finder.set_mover(1, 1, 0, 1, 0, nullptr);
  const std::int64_t before = path_finder.remembered_answers();
  EXPECT_FALSE(into_pen().reached);
  EXPECT_FALSE(into_pen().reached);
  EXPECT_EQ(path_finder.remembered_answers(), before);
}

}  // namespace
