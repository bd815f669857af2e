// Terrain brushes: what they change, what items and road blocks nearby hold,
// bound or refuse, the checks and their hints, levelling and smoothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../support/road_blocks.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/shown_hint.h"

namespace {

// Item types: a rock standing -10..30, a post that stands anything, an item at
// the water level, a fixed-ground item of class 21, a flat fence and a stage
// that stands 20 or higher.
enum : std::int16_t { T_ROCK = 1, T_POST, T_JETTY, T_FIXED, T_FLAT_FENCE, T_STAGE, T_STALL };

// The parts of an item type that the brushes go by: its class, its kind, and the range of ground
// heights it can stand at.
struct TypeRow {
  std::int16_t type, item_class, kind;
  float lowest, highest;
};
// The rows follow the order of the enum, so each type is appended at the place of its id. The
// stall must stay last, because SetUp gives the counter to the last type added.
constexpr TypeRow TYPE_ROWS[] = {
    {T_ROCK, 31, 40, -10.0f, 30.0f},     {T_POST, 12, 41, -40.0f, 448.0f}, {T_JETTY, 20, 31, -16.0f, -16.0f},
    {T_FIXED, 21, 45, -40.0f, 448.0f}, {T_FLAT_FENCE, 5, 42, 0.0f, 0.0f}, {T_STAGE, 12, 46, 20.0f, 448.0f},
    {T_STALL, 3, 47, -40.0f, 448.0f},
};

// Builds a small set of item types and a flat 40 x 40 map without a file for each test. Tests put
// items down with place(), set the ground with flatten(), run a brush, and read corners back with
// z() or heights().
class ZooBrushes : public ::testing::Test {
 protected:
  TakeHints take_hints;
  void SetUp() override {
    item_res.release();
    // Kinds are used as indices below, and the highest in the table is 47.
    item_res.kinds.resize(50);
    for (const TypeRow& row : TYPE_ROWS) {
      ItemType& t = item_res.types.emplace_back();
      t.id = row.type;
      t.item_class = row.item_class;
      t.kind = row.kind;
      t.lowest_height = row.lowest;
      t.highest_height = row.highest;
      item_res.kinds[static_cast<std::size_t>(row.kind)].flags = ITEM_KIND_LIST;
    }
    // The stall serves from a counter in front of it: one use-point group.
    ItemType& stall = item_res.types.back();
    stall.groups[0].push_back(ItemPart{});
    // The count goes with the group filled above; without it the stall would not pass for an item
    // that people use.
    stall.group_count = 1;
    zoo = zoo_array.add_zoo(nullptr, 1, 40, 40, false);
    ASSERT_NE(zoo, nullptr);
    // Starts without a hint, so that a later 0 means the check showed none.
    clear_hint();
  }
  void TearDown() override {
    for (auto& item : items) {
      // Items leave the zoo while it still exists, so this loop has to come before release_all.
      zoo->unregister_item(*item);
      // The unique_ptr lets go of the item as its slot is removed, so clearing the list afterwards
      // deletes nothing.
      item_array.remove(item.release()->item_id);
    }
    items.clear();
    zoo_array.release_all();
    firm_array.release();
    item_res.release();
  }
  // Puts an item on the cells x1..x2 and y1..y2, both ends included; y is the item's z. The
  // fixture keeps the item in its list and the caller gets a plain pointer, valid until TearDown.
  Item* place(std::int16_t type, int x1, int y1, int x2, int y2, float height = 0.0f) {
    auto item = std::make_unique<Item>();
    item->type = type;
    item->x1 = static_cast<std::int16_t>(x1);
    item->z1 = static_cast<std::int16_t>(y1);
    item->x2 = static_cast<std::int16_t>(x2);
    item->z2 = static_cast<std::int16_t>(y2);
    item->height = height;
    // The item enters the array first and the zoo second; TearDown undoes this in the opposite
    // order.
    item_array.add(item.get());
    zoo->register_item(*item);
    items.push_back(std::move(item));
    return items.back().get();
  }
  // A fresh map for the next case of a table.
  void restart(bool first) {
    // The test framework has already run SetUp for the first case.
    if (first) return;
    TearDown();
    SetUp();
  }
  // Writes the corners directly, past the rules of the brushes, so it also moves border corners
  // and those under items. A map has one more corner than cells each way, hence the <= in the
  // loops.
  void flatten(float z) {
    for (int j = 0; j <= zoo->height; ++j)
      for (int i = 0; i <= zoo->width; ++i) zoo->corner(i, j)->z = z;
  }
  float z(int i, int j) const { return zoo->corner(i, j)->z; }
  // Goes row by row, so corner (i, j) is at i + j * (width + 1), with 41 for the usual map.
  std::vector<float> heights() const {
    std::vector<float> out;
    for (int j = 0; j <= zoo->height; ++j)
      for (int i = 0; i <= zoo->width; ++i) out.push_back(z(i, j));
    return out;
  }
  // Brushes mark the corners they must not move for the time of a stroke. A mark left behind would
  // hold that corner in the next stroke, so the tests ask for none afterwards.
  bool any_held() const {
    for (int j = 0; j <= zoo->height; ++j)
      for (int i = 0; i <= zoo->width; ++i)
        if (zoo->corner(i, j)->has(CORNER_HELD)) return true;
    return false;
  }

  Zoo* zoo = nullptr;
  std::vector<std::unique_ptr<Item>> items;
};

// The fall-off has full strength at 0, half in the middle and none at 1. The circle is given by
// its squared radius, here 100: 1 means the rectangle is wholly inside, 0 partly, -1 not at all.
// The corner (50, 50) is about 71 away and (150, 150) about 212, so that one is cut; (90, 90) is
// already about 127 away.
TEST_F(ZooBrushes, FalloffProfileAndCircleVersusRect) {
  EXPECT_FLOAT_EQ(Zoo::falloff_profile(20.0f, 0.0f), 20.0f);
  EXPECT_NEAR(Zoo::falloff_profile(20.0f, 0.5f), 10.0f, 1e-4f);
  EXPECT_NEAR(Zoo::falloff_profile(20.0f, 1.0f), 0.0f, 1e-4f);
  EXPECT_EQ(Zoo::circle_vs_rect(0, 0, 100.0f * 100.0f, -10, -10, 10, 10), 1);
  EXPECT_EQ(Zoo::circle_vs_rect(0, 0, 100.0f * 100.0f, 50, 50, 150, 150), 0);
  EXPECT_EQ(Zoo::circle_vs_rect(0, 0, 100.0f * 100.0f, 90, 90, 150, 150), -1);
}

// One table for the rectangle brush: the map starts flat at `ground`, then
// what is placed, then the stroke; `expect` lists corners and their heights.
TEST_F(ZooBrushes, RaiseRect) {
  struct Corner {
    int i, j;
    float z;
  };
  struct Case {
    const char* name;
    float ground;
    std::int16_t item;  // 0 none
    int ix1, iy1, ix2, iy2;
    int road_bx, road_by;  // block grid, -1 none
    // The stroke's cells, ends included. Its corners run one further: cells 10..12 have corners
    // 10..13.
    int x1, y1, x2, y2;
    float amount;
    // Width in cells of the ring around the rectangle where the stroke fades out.
    int fall_off;
    // True adds the amount to the ground; false sets the ground to it.
    bool add;
    std::vector<Corner> expect;
    // The total of all moves, each counted as positive: 25 corners lowered by 10 give 250.
    float sum;  // -1 not checked
  };
  // The first case moves 4 x 3 corners by 5, so 60. In the set form with a ring of 2, a corner one
  // step out gets half of the 20 and one two steps out gets 0, although the ground was 50; three
  // steps out it stays 50. Refused strokes leave the ground as it was and answer 0.
  const Case cases[] = {
      {"fall-off 0 moves the rectangle's corners only", 0, 0, 0, 0, 0, 0, -1, -1, 10, 10, 12, 11, 5.0f, 0, true,
       {{10, 10, 5}, {13, 12, 5}, {9, 10, 0}, {14, 12, 0}, {10, 13, 0}}, 4 * 3 * 5.0f},
      {"set form: the ring takes fractions of the amount", 50, 0, 0, 0, 0, 0, -1, -1, 10, 10, 11, 11, 20.0f, 2,
       false, {{10, 10, 20}, {9, 10, 10}, {8, 10, 0}, {13, 12, 10}, {7, 10, 50}}, -1},
      {"amount 0 without fall-off flattens to 0", 37, 0, 0, 0, 0, 0, -1, -1, 10, 10, 11, 11, 0.0f, 0, false,
       {{10, 10, 0}, {12, 12, 0}, {13, 12, 37}}, 9 * 37.0f},
      {"an item inside bounds the result by the magnitude rule", 0, T_ROCK, 11, 11, 11, 11, -1, -1, 10, 10, 13, 13,
       100.0f, 0, true, {{10, 10, 30}, {14, 14, 30}}, -1},
      {"lowering over an item stops at its lowest height nearer 0", 0, T_ROCK, 11, 11, 11, 11, -1, -1, 10, 10, 13,
       13, -100.0f, 0, true, {{10, 10, -10}, {14, 14, -10}}, 25 * 10.0f},
      {"an item across the full-strength edge refuses", 0, T_POST, 12, 12, 14, 12, -1, -1, 10, 10, 13, 13, 9.0f, 0,
       true, {{10, 10, 0}, {12, 12, 0}}, 0},
      {"a water-level item only bounds, even across the edge", 0, T_JETTY, 12, 12, 14, 12, -1, -1, 10, 10, 13, 13,
       9.0f, 0, true, {{10, 10, -16}, {14, 14, -16}}, 25 * 16.0f},
      {"an item in the ring keeps its corners", 0, T_POST, 14, 10, 14, 10, -1, -1, 10, 10, 12, 12, 30.0f, 2, true,
       {{14, 10, 0}, {15, 11, 0}, {14, 12, 15}, {13, 10, 30}}, -1},
      {"a road block inside lifts the floor to -15", 0, 0, 0, 0, 0, 0, 3, 3, 11, 11, 16, 16, -100.0f, 0, true,
       {{11, 11, -15}, {17, 17, -15}}, -1},
      {"a bound nearer 0 wins whatever its sign: the road's -15 over the stage's 20", 100, T_STAGE, 11, 11, 11, 11,
       3, 3, 11, 11, 16, 16, -200.0f, 0, true, {{11, 11, -15}, {17, 17, -15}}, -1},
      {"a road block across the edge refuses", 0, 0, 0, 0, 0, 0, 3, 3, 10, 10, 13, 13, 10.0f, 0, true,
       {{10, 10, 0}, {12, 12, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // True for the first element of the table alone, so each later case gets a new map.
    restart(&c == cases);
    flatten(c.ground);
    if (c.item) place(c.item, c.ix1, c.iy1, c.ix2, c.iy2);
    if (c.road_bx >= 0) lay_block(*zoo, c.road_bx, c.road_by);
    const float sum = zoo->raise_terrain_rect(c.x1, c.y1, c.x2, c.y2, c.amount, static_cast<std::int16_t>(c.fall_off),
                                              c.add);
    for (const Corner& k : c.expect) EXPECT_NEAR(z(k.i, k.j), k.z, 1e-3f) << "corner " << k.i << "," << k.j;
    if (c.sum >= 0) {
      EXPECT_NEAR(sum, c.sum, 1e-3f);
    }
    // Asked after refused strokes too, since those must also take their marks back.
    EXPECT_FALSE(any_held());
  }
}

// Positions are in world units, 32 to a cell, so the corner (20, 20) lies at 640, 640.
TEST_F(ZooBrushes, RaiseCircle) {
  // Add clear moves only the corners within the radius.
  zoo->raise_terrain_circle(20 * 32.0f, 20 * 32.0f, 64.0f, 50.0f, 96.0f, false);
  EXPECT_FLOAT_EQ(z(20, 20), 50.0f);
  // Corner 22 is exactly 64 from the centre: the radius itself still belongs to the circle.
  EXPECT_FLOAT_EQ(z(22, 20), 50.0f);
  EXPECT_FLOAT_EQ(z(23, 20), 0.0f);
  // With add set the ring slopes down to the outer radius.
  flatten(0);
  zoo->raise_terrain_circle(20 * 32.0f, 20 * 32.0f, 64.0f, 40.0f, 96.0f, true);
  EXPECT_FLOAT_EQ(z(22, 20), 40.0f);
  // The ring is measured from the radius outward, so it ends at 64 + 96 = 160. Corner 23, at 96,
  // is on the slope, and corner 26, at 192, is past it.
  EXPECT_GT(z(23, 20), 0.0f);
  EXPECT_LT(z(23, 20), 40.0f);
  EXPECT_FLOAT_EQ(z(26, 20), 0.0f);
  // Bounds set by an item inside the circle pull the box's far corners in too.
  flatten(100);
  place(T_ROCK, 20, 20, 20, 20);
  zoo->raise_terrain_circle(20 * 32.0f + 16, 20 * 32.0f + 16, 96.0f, 10.0f, 0.0f, true);
  // The stroke asks for 100 + 10 = 110, and the rock allows no more than 30.
  EXPECT_FLOAT_EQ(z(20, 20), 30.0f);
  EXPECT_FLOAT_EQ(z(24, 20), 30.0f);  // beyond the radius, inside the box
  EXPECT_FLOAT_EQ(z(30, 20), 100.0f);  // outside the box
  // An item partly under the full-strength circle refuses.
  const std::vector<float> before = heights();
  place(T_POST, 17, 17, 19, 17);
  EXPECT_EQ(zoo->raise_terrain_circle(20 * 32.0f, 20 * 32.0f, 64.0f, 10.0f, 0.0f, true), 0.0f);
  // A refusal must come before the first corner moves, so the whole map is compared and not just
  // the circle.
  EXPECT_EQ(heights(), before);
  EXPECT_FALSE(any_held());
}

TEST_F(ZooBrushes, BasinBesideARoadBlockLeavesItsCorners) {
  flatten(20);
  // The rim reaches 2 + 8 = 10 cells from corner 16, to corner 26, and so would move the block's
  // corners from 24 on if they were not held.
  lay_block(*zoo, 6, 5);  // cells 24..27, 20..23
  const float x = 16 * 32.0f, y = 20 * 32.0f, radius = 64.0f;
  std::int16_t painted = 0;
  const float sum = zoo->shape_terrain_circle(painted, x, y, radius, 0);
  EXPECT_GT(sum, 0.0f);
  // Nothing is painted when the last argument is 0.
  EXPECT_EQ(painted, 0);
  for (int j = 20; j <= 24; ++j)
    for (int i = 24; i <= 28; ++i) EXPECT_FLOAT_EQ(z(i, j), 20.0f) << i << "," << j;
  EXPECT_FLOAT_EQ(z(16, 20), -40.0f);
  EXPECT_FLOAT_EQ(z(18, 20), -40.0f);
  // The rim rises to meet the ground 8 cells beyond the radius.
  EXPECT_LT(z(16, 25), z(16, 29));
  // Corner 29 is 7 of the 8 rim cells out, so it is close to the old 20 but not there yet; corner
  // 30 is the first at full height.
  EXPECT_GT(z(16, 29), 15.0f);
  EXPECT_LT(z(16, 29), 20.0f);
  EXPECT_FLOAT_EQ(z(16, 30), 20.0f);
  EXPECT_FALSE(any_held());
  // Off the map nothing happens.
  EXPECT_EQ(zoo->shape_terrain_circle(painted, -100.0f, 50.0f, radius, 0), 0.0f);
}

TEST_F(ZooBrushes, BorderCornersNeverMoveAndFailTheChecks) {
  flatten(0);
  // Cells 0..39 are the whole map, with corners 0..40, so this stroke meets all four edges.
  zoo->raise_terrain_rect(0, 0, 39, 39, 10.0f, 0, true);
  std::int16_t painted = 0;
  zoo->shape_terrain_circle(painted, 39 * 32.0f, 20 * 32.0f, 96.0f, 0);
  zoo->raise_terrain_circle(40 * 32.0f, 40 * 32.0f, 96.0f, 10.0f, 0.0f, true);
  zoo->smooth_z_in_area(0, 0, 40, 40, 1.0f);
  zoo->smooth_z_in_circle(40 * 32.0f, 0.0f, 96.0f, 1.0f);
  // Each edge has 41 corners, so the loop includes 40.
  for (int k = 0; k <= 40; ++k) {
    EXPECT_FLOAT_EQ(z(k, 0), 0.0f);
    EXPECT_FLOAT_EQ(z(k, 40), 0.0f);
    EXPECT_FLOAT_EQ(z(0, k), 0.0f);
    EXPECT_FLOAT_EQ(z(40, k), 0.0f);
  }
  EXPECT_FALSE(zoo->can_raise_terrain_rect(0, 5, 3, 8));
  EXPECT_EQ(shown_hint(), 60);
  // The last cell is 39, so a rectangle up to 40 leaves the map.
  EXPECT_FALSE(zoo->can_raise_terrain_rect(38, 5, 40, 8));
  EXPECT_FALSE(zoo->can_raise_terrain_circle(0.0f, 10 * 32.0f, 64.0f));
  EXPECT_FALSE(zoo->can_level_terrain_rect(-3, 5, 2, 8));
  // Levelling shows its own hint for the border, 63, where raising shows 60.
  EXPECT_EQ(shown_hint(), 63);
  EXPECT_FALSE(zoo->can_level_terrain_circle(5 * 32.0f, 0.0f, 64.0f));
}

TEST_F(ZooBrushes, ChecksRefuseWithTheirHints) {
  struct Case {
    const char* name;
    std::int16_t item;
    int ix1, iy1, ix2, iy2;
    bool road;
    bool raise_ok, level_ok;
    std::int32_t raise_hint, level_hint;
  };
  // Raising and levelling agree in each case but the last: a road stops raising with hint 62 and
  // does not stop levelling. For items the hints are 61 and 64.
  const Case cases[] = {
      {"clear ground", 0, 0, 0, 0, 0, false, true, true, 0, 0},
      {"an item wholly inside", T_POST, 11, 11, 12, 12, false, true, true, 0, 0},
      {"an item partly inside", T_POST, 13, 11, 15, 12, false, false, false, 61, 64},
      {"an item people use, wholly inside", T_STALL, 11, 11, 12, 12, false, false, false, 61, 64},
      {"a fixed-ground item inside", T_FIXED, 11, 11, 11, 11, false, false, false, 61, 64},
      {"a water-level item partly inside", T_JETTY, 13, 11, 15, 12, false, true, true, 0, 0},
      {"a flat fence partly inside", T_FLAT_FENCE, 13, 11, 15, 11, false, true, true, 0, 0},
      {"a road", 0, 0, 0, 0, 0, true, false, true, 62, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart(&c == cases);
    if (c.item) place(c.item, c.ix1, c.iy1, c.ix2, c.iy2);
    if (c.road) lay_block(*zoo, 3, 3);  // cells 12..15
    EXPECT_EQ(zoo->can_raise_terrain_rect(10, 10, 13, 13), c.raise_ok);
    EXPECT_EQ(shown_hint(), c.raise_hint);
    // Without this the hint of the raise check could pass for one from the level check.
    clear_hint();
    EXPECT_EQ(zoo->can_level_terrain_rect(10, 10, 13, 13), c.level_ok);
    EXPECT_EQ(shown_hint(), c.level_hint);
    clear_hint();
  }
  // The last case left a road, so the checks below begin on a new map.
  restart(false);
  // Ground beyond the zoo's walls.
  zoo->cell(20, 20)->set_flag(CELL_OUTSIDE, true);
  EXPECT_FALSE(zoo->can_raise_terrain_circle(20 * 32.0f, 20 * 32.0f, 64.0f));
  EXPECT_EQ(shown_hint(), 60);
  EXPECT_TRUE(zoo->can_raise_terrain_circle(30 * 32.0f, 30 * 32.0f, 64.0f));
  place(T_STALL, 30, 30, 30, 30);
  EXPECT_FALSE(zoo->can_raise_terrain_circle(30 * 32.0f + 16, 30 * 32.0f + 16, 96.0f)) << "a stall wholly inside";
  EXPECT_EQ(shown_hint(), 61);
  // Cell (19, 19) is not itself outside, but its corner (20, 20) is shared with the outside cell,
  // so levelling would move ground beyond the walls.
  EXPECT_FALSE(zoo->can_level_terrain_rect(19, 19, 19, 19));
  EXPECT_EQ(shown_hint(), 63);
}

TEST_F(ZooBrushes, LevelHeightTakesTheSmallerMagnitude) {
  flatten(100);
  place(T_POST, 10, 10, 10, 10, 20.0f);
  // The post stands at 20 and the ground at 100; 20 is nearer to 0 and wins.
  EXPECT_FLOAT_EQ(zoo->level_height_rect(9, 9, 11, 11), 20.0f);
  EXPECT_FLOAT_EQ(zoo->level_height_circle(10 * 32.0f + 16, 10 * 32.0f + 16, 96.0f), 20.0f);
  flatten(10);
  items.back()->height = -30.0f;
  // Now the item is at -30 and the ground at 10, so the ground wins: signs do not count, distance
  // from 0 does.
  EXPECT_FLOAT_EQ(zoo->level_height_rect(9, 9, 11, 11), 10.0f);
  // The highest corner of the ground when nothing stands there.
  zoo->corner(31, 30)->z = 44.0f;
  EXPECT_FLOAT_EQ(zoo->level_height_rect(30, 30, 32, 32), 44.0f);
}

TEST_F(ZooBrushes, LevellingAnswersTheNetChange) {
  flatten(0);
  place(T_ROCK, 12, 12, 12, 12);  // stands 10..30
  lay_block(*zoo, 4, 4);          // cells 16..19
  // The answer keeps the signs, unlike that of the raise brush: what is pulled back under the rock
  // is taken off again, 3150 - 80 = 3070.
  const float net = zoo->level_terrain_rect(10, 10, 16, 16, 50.0f);
  EXPECT_FLOAT_EQ(z(10, 10), 50.0f);
  EXPECT_FLOAT_EQ(z(12, 12), 30.0f);  // clamped back under the rock
  EXPECT_FLOAT_EQ(z(16, 16), 0.0f);   // held by the road
  // The 8 x 8 corners but the road's (16, 16) set to 50, then the rock's 4
  // pulled back by 20 each.
  EXPECT_FLOAT_EQ(net, (8 * 8 - 1) * 50.0f - 4 * 20.0f);
  EXPECT_FALSE(any_held());

  flatten(0);
  const float circle = zoo->level_terrain_circle(12 * 32.0f, 12 * 32.0f, 32.0f, 50.0f);
  // A radius of 32 reaches the centre corner and its four direct neighbours. The rock covers the
  // corners 12..13 each way, so (12, 12), (13, 12) and (12, 13) stop at 30: 250 - 60 = 190.
  EXPECT_FLOAT_EQ(z(11, 12), 50.0f);
  EXPECT_FLOAT_EQ(z(12, 12), 30.0f);
  // Five corners within the radius, three of them the rock's.
  EXPECT_FLOAT_EQ(circle, 5 * 50.0f - 3 * 20.0f);
}

TEST_F(ZooBrushes, SmoothingMovesFreeCornersTowardThePreviousMeans) {
  // Uneven ground, so that the mean around a corner differs from the corner's own height and a
  // move can be seen.
  for (int j = 0; j <= 40; ++j)
    for (int i = 0; i <= 40; ++i) zoo->corner(i, j)->z = static_cast<float>((i * 7 + j * 13) % 11);
  const std::vector<float> before = heights();
  // Strength 0 moves nothing and answers 0.
  EXPECT_EQ(zoo->smooth_z_in_area(5, 5, 9, 9, 0.0f), 0.0f);
  EXPECT_EQ(zoo->smooth_z_in_circle(300.0f, 300.0f, 96.0f, 0.0f), 0.0f);
  EXPECT_EQ(heights(), before);

  place(T_POST, 8, 8, 8, 8);
  // Strength 1 takes a corner all the way to the mean.
  zoo->smooth_z_in_area(5, 5, 9, 9, 1.0f);
  // Averages the 3 x 3 corners of the saved heights. Smoothing has to read the old heights as
  // well: if it read corners already moved, the result would depend on the order in which they are
  // visited.
  auto mean = [&](int i, int j) {
    float s = 0;
    for (int y = j - 1; y <= j + 1; ++y)
      for (int x = i - 1; x <= i + 1; ++x) s += before[static_cast<std::size_t>(x + y * 41)];
    return s / 9.0f;
  };
  EXPECT_FLOAT_EQ(z(5, 5), mean(5, 5));
  EXPECT_FLOAT_EQ(z(7, 6), mean(7, 6));
  EXPECT_FLOAT_EQ(z(8, 8), before[8 + 8 * 41]);  // under the post
  // The post's one cell has the corners 8..9 each way, so this one is held as well.
  EXPECT_FLOAT_EQ(z(9, 9), before[9 + 9 * 41]);
  // Here the rectangle counts corners and not cells, so 9 is the last one smoothed.
  EXPECT_FLOAT_EQ(z(10, 10), before[10 + 10 * 41]);  // outside the rectangle
  EXPECT_FALSE(any_held());
}

TEST_F(ZooBrushes, LargeSmoothingAreasStayWithinTheirBuffers) {
  zoo_array.release_all();
  // Takes the place of the fixture's map; zoo has to point to the new one, since TearDown uses it.
  zoo = zoo_array.add_zoo(nullptr, 1, 120, 120, false);
  for (int j = 0; j <= 120; ++j)
    for (int i = 0; i <= 120; ++i) zoo->corner(i, j)->z = static_cast<float>((i * j) % 17);
  // Both far above the 2304 and 5184 corners of fixed buffers.
  EXPECT_GT(zoo->smooth_z_in_circle(60 * 32.0f, 60 * 32.0f, 40 * 32.0f, 0.5f), 0.0f);
  EXPECT_GT(zoo->smooth_z_in_area(0, 0, 120, 120, 0.5f), 0.0f);
  // A position of 1e30 does not fit into an integer corner index, so the area has to be limited to
  // the map before it is converted.
  zoo->smooth_z_in_circle(1e30f, -1e30f, 1e30f, 0.5f);  // a wild brush stays on the grid
  EXPECT_FALSE(any_held());
}

}  // namespace
