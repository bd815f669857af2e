// The bus line on a fake calendar: the road past the stop, the first bus at
// the stop, starts at the interval, at most seven buses out, the midnight
// wrap, hiding and the saved record.
#include "game/objects/bus_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/file.h"
#include "game/objects/decor.h"
#include "game/objects/item_hooks.h"
#include "tests/support/temp_root.h"

namespace {

// The calendar's time of day. No zoo view draws these zoos: the buses run
// without actors.
class FakeCalendar : public ItemHooks {
 public:
  float calendar_time() override { return time; }
  float time = 0.0f;
};

class BusLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_item_hooks(&view);
    bus_constants = BusConstants{};
    bus_constants.stop_wait = 20;
    bus_constants.interval = 60;
    bus_constants.travel[0] = 10;
    bus_constants.travel[1] = 15;
    bus_constants.travel[2] = 20;
    bus_constants.travel[3] = 10;
    bus_constants.node_spacing = 100;
    stop.position = Vector{1000, 2000, 0};
  }
  void TearDown() override {
    line.release();
    set_item_hooks(nullptr);
  }
  // One update at the time: the view's start step, then the line's.
  void tick(float t) {
    view.time = t;
    line.start_bus();
    line.process();
  }
  int buses_out() const {
    int n = 0;
    for (int i = 0; i < line.bus_count; ++i) n += line.buses[i].active != 0;
    return n;
  }

  FakeCalendar view;
  Decor stop;
  BusLine line;
};

TEST_F(BusLineTest, NodesRunAlongsideTheStopInItsDirection) {
  const float pi = 3.14159265f;
  const struct {
    float heading;
    int direction;
    float x0, y0, x6, y6;
  } cases[] = {
      {0.0f, 0, 975, 1700, 975, 2300},         {pi / 2, 2, 1300, 1975, 700, 1975},
      {pi, 4, 1025, 2300, 1025, 1700},         {3 * pi / 2, 6, 700, 2025, 1300, 2025},
      {pi / 4, 1, 0, 0, 0, 0},  // a slanted stop lays no road
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    stop.heading = c.heading;
    line.build_route(2, stop);
    EXPECT_EQ(line.direction, c.direction);
    EXPECT_NEAR(line.nodes[0].x, c.x0, 1e-3);
    EXPECT_NEAR(line.nodes[0].y, c.y0, 1e-3);
    EXPECT_NEAR(line.nodes[6].x, c.x6, 1e-3);
    EXPECT_NEAR(line.nodes[6].y, c.y6, 1e-3);
    EXPECT_NEAR(line.nodes[3].heading, c.heading + pi / 2, 1e-5);
  }
  EXPECT_EQ(line.bus_count, 7);
  const float legs[7] = {0, 0, 10, 15, 20, 10, 10};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(line.nodes[k].stop, k == 3);
    EXPECT_FLOAT_EQ(line.nodes[k].travel_time, legs[k]);
  }
}

TEST_F(BusLineTest, TheFirstBusWaitsAtTheStopBeforeAnotherStartsThere) {
  view.time = 100;
  line.build_route(1, stop);
  EXPECT_EQ(line.buses[0].node, 3);
  EXPECT_EQ(line.buses[0].active, 1);
  EXPECT_FLOAT_EQ(line.last_start, 100 - 10 - 15 - 20);
  float left = -1, second_arrives = -1, gone = -1;
  for (int t = 100; t <= 200; ++t) {
    tick(static_cast<float>(t));
    if (left < 0 && line.buses[0].left_stop) left = static_cast<float>(t);
    if (gone < 0 && !line.buses[0].active) gone = static_cast<float>(t);
    if (second_arrives < 0 && line.buses[1].active && line.buses[1].node == 3) second_arrives = static_cast<float>(t);
    if (t <= 120) {
      EXPECT_TRUE(line.bus_at_stop()) << t;
    }
  }
  EXPECT_FLOAT_EQ(left, 121);
  EXPECT_GT(second_arrives, left);
  EXPECT_FLOAT_EQ(gone, 161) << "20 + 10 + 10 minutes on to the last node";
}

TEST_F(BusLineTest, WithoutActorsTheBusesStillComeWaitAtTheStopAndGo) {
  view.time = 100;
  line.build_route(1, stop);
  ASSERT_EQ(line.buses[0].actor, nullptr);
  int stops = 0;
  bool was_at_stop = false;
  for (int t = 100; t <= 400; ++t) {
    tick(static_cast<float>(t));
    if (line.bus_at_stop() && !was_at_stop) ++stops;
    was_at_stop = line.bus_at_stop();
    if (t <= 120) {
      EXPECT_TRUE(line.bus_at_stop()) << t;
    }
  }
  EXPECT_GE(stops, 2) << "the first bus and those started after it";
  EXPECT_EQ(line.buses[0].active, 0) << "gone at the last node";
}

TEST_F(BusLineTest, AtMostSevenBusesAreOutAndHidingFreesThemAll) {
  bus_constants.interval = 1;
  view.time = 10;
  line.build_route(1, stop);
  int most = 0;
  for (int t = 10; t <= 200; ++t) {
    tick(static_cast<float>(t));
    most = std::max(most, buses_out());
  }
  EXPECT_EQ(most, 7);
  line.hide_buses();
  EXPECT_EQ(buses_out(), 0);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(line.buses[i].active, 0);
  tick(201);
  EXPECT_EQ(buses_out(), 1) << "starts go on at the interval";
}

TEST_F(BusLineTest, AStopSpanningMidnightIsMeasuredOverIt) {
  view.time = 1430;
  line.build_route(1, stop);
  tick(5);  // 15 minutes later, past midnight
  EXPECT_TRUE(line.bus_at_stop());
  EXPECT_EQ(line.buses[0].left_stop, 0);
  tick(12);  // 22 minutes
  EXPECT_FALSE(line.bus_at_stop());
  EXPECT_EQ(line.buses[0].left_stop, 1);
}

TEST_F(BusLineTest, TheSavedLineRoundTripsWithItsBuses) {
  TempRoot root;
  view.time = 300;
  line.build_route(4, stop);
  {
    File f;
    ASSERT_TRUE(f.create("BUS.BIN", false));
    ASSERT_TRUE(line.write(f));
  }
  File f;
  ASSERT_TRUE(f.open_read("BUS.BIN", false));
  EXPECT_EQ(f.size(), BusLine::SAVED_SIZE + 7 * (GameObject::SAVED_SIZE + Bus::SAVED_SIZE));
  BusLine copy;
  ASSERT_TRUE(copy.read(f));
  EXPECT_EQ(copy.zoo_id, 4);
  EXPECT_EQ(copy.bus_count, 7);
  EXPECT_FLOAT_EQ(copy.nodes[6].y, line.nodes[6].y);
  EXPECT_FLOAT_EQ(copy.last_start, line.last_start);
  EXPECT_EQ(copy.buses[0].node, 3);
  EXPECT_EQ(copy.buses[0].active, 1) << "a bus in use runs on";
  EXPECT_EQ(copy.buses[1].active, 0);
  copy.release();
  EXPECT_EQ(copy.bus_count, 0);
}

// A saved line or bus holding a number that is not finite or beyond any
// map or month (a node, the stop, a time; a bus's place, its leg's start)
// is refused: buses are placed, and their cells read, from them.
TEST_F(BusLineTest, ASavedLineOrBusWithANumberOutOfRangeIsRefused) {
  TempRoot root;
  line.build_route(4, stop);
  {
    File f;
    ASSERT_TRUE(f.create("BUS.BIN", false));
    ASSERT_TRUE(line.write(f));
  }
  const std::string good = root.read("BUS.BIN");
  const std::size_t first_bus = BusLine::SAVED_SIZE + GameObject::SAVED_SIZE;
  for (const std::size_t at : {std::size_t{2}, std::size_t{2 + 17 * 3 + 13}, std::size_t{121},
                               std::size_t{130}, first_bus + 2, first_bus + 20})
    for (const char* value : {"\x00\x00\xC0\x7F", "\xCA\xF2\x49\x71"}) {  // not a number, 1e30
      std::string bad = good;
      bad.replace(at, 4, std::string(value, 4));
      root.write("BAD.BIN", bad);
      File f;
      ASSERT_TRUE(f.open_read("BAD.BIN", false));
      BusLine copy;
      EXPECT_FALSE(copy.read(f)) << "at " << at;
      copy.release();
    }
}

}  // namespace
