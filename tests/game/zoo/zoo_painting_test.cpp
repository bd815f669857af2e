// Ground painting of rectangles and circles, its checks and the changed area.
#include <gtest/gtest.h>

#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "tests/support/shown_hint.h"

namespace {

class ZooPainting : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zoo.init(nullptr, 1, 20, 20));
    clear_hint();
  }
  int type(int i, int j) const { return zoo.corner(i, j)->terrain_type(); }
  int count_of(int t) const {
    int n = 0;
    for (int j = 0; j <= zoo.height; ++j)
      for (int i = 0; i <= zoo.width; ++i) n += type(i, j) == t;
    return n;
  }
  TakeHints take_hints;
  Zoo zoo;
};

TEST_F(ZooPainting, RectanglePaintsTheMapsInteriorCornersOnly) {
  std::int16_t painted = 0;
  const RectAccumulator changed = zoo.paint_terrain_rect(painted, -5, 17, 3, 30, 7, 0, false, 0);
  // Corners 1..4 by 17..19: the border row and column are never painted.
  EXPECT_EQ(painted, 4 * 3);
  EXPECT_EQ(count_of(7), 4 * 3);
  EXPECT_EQ(type(0, 18), 1);
  EXPECT_EQ(type(4, 20), 1);
  EXPECT_EQ(type(4, 19), 7);
  ASSERT_TRUE(changed.set);
  EXPECT_EQ(changed.x1, 0);
  EXPECT_EQ(changed.y1, 16);
  EXPECT_EQ(changed.x2, 5);
  EXPECT_EQ(changed.y2, 20);
  // The same paint again changes nothing and leaves count and area alone.
  const RectAccumulator again = zoo.paint_terrain_rect(painted, -5, 17, 3, 30, 7, 0, false, 0);
  EXPECT_EQ(painted, 12);
  EXPECT_FALSE(again.set);
  // The flag bits of the corners stay.
  EXPECT_TRUE(zoo.corner(2, 18)->has(CORNER_BUILDABLE));
}

TEST_F(ZooPainting, ProtectedTypesOutsideCellsAndMixes) {
  zoo.corner(5, 5)->set_terrain_type(9);
  zoo.cell(8, 8)->set_flag(CELL_OUTSIDE, true);  // its four corners are beyond the walls
  std::int16_t painted = 0;
  zoo.paint_terrain_rect(painted, 4, 4, 9, 9, 3, 0, false, 9);
  EXPECT_EQ(type(5, 5), 9);
  EXPECT_EQ(type(8, 8), 1);
  EXPECT_EQ(type(9, 9), 1);
  EXPECT_EQ(type(10, 10), 3);
  EXPECT_EQ(painted, 7 * 7 - 1 - 4);
  // Mixing twice over the same corners gives each the same type.
  zoo.paint_terrain_rect(painted, 12, 12, 15, 15, 4, 5, true, 0);
  int first[4][4];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) first[j][i] = type(12 + i, 12 + j);
  const std::int16_t before = painted;
  zoo.paint_terrain_rect(painted, 12, 12, 15, 15, 4, 5, true, 0);
  EXPECT_EQ(painted, before);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(type(12 + i, 12 + j), first[j][i]);
      EXPECT_TRUE(first[j][i] == 4 || first[j][i] == 5);
    }
}

TEST_F(ZooPainting, CircleOfRadiusZeroPaintsTheCornerUnderIt) {
  std::int16_t painted = 0;
  RectAccumulator changed = zoo.paint_terrain_circle(painted, 6 * 32.0f, 7 * 32.0f, 0.0f, 2, 0, false, 0);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(type(6, 7), 2);
  EXPECT_EQ(changed.x1, 5);
  EXPECT_EQ(changed.y2, 8);
  changed = zoo.paint_terrain_circle(painted, 6 * 32.0f + 16, 7 * 32.0f, 0.0f, 2, 0, false, 0);
  EXPECT_EQ(painted, 1);
  EXPECT_FALSE(changed.set);
  // A cell and a half takes the corner and its eight neighbours.
  zoo.paint_terrain_circle(painted, 10 * 32.0f, 10 * 32.0f, 48.0f, 3, 0, false, 0);
  EXPECT_EQ(count_of(3), 9);
  // Off the map nothing is visited.
  zoo.paint_terrain_circle(painted, -1000.0f, 1e9f, 64.0f, 3, 0, false, 0);
  EXPECT_EQ(count_of(3), 9);
}

TEST_F(ZooPainting, ChecksFindAPaintableCornerOrLeaveTheHint) {
  EXPECT_TRUE(zoo.can_paint_terrain_rect(3, 3, 4, 4));
  EXPECT_TRUE(zoo.can_paint_terrain_circle(3 * 32.0f, 3 * 32.0f, 0.0f));
  EXPECT_EQ(shown_hint(), 0);
  EXPECT_FALSE(zoo.can_paint_terrain_rect(-4, 0, 0, 20));  // the west border
  EXPECT_EQ(shown_hint(), 99);
  clear_hint();
  EXPECT_FALSE(zoo.can_paint_terrain_circle(3 * 32.0f + 16, 3 * 32.0f, 0.0f));  // between corners
  EXPECT_EQ(shown_hint(), 99);
  std::int16_t painted = 0;
  EXPECT_EQ(zoo.empty_terrain_rect(painted, 1, 1, 5, 5, 4), 0.0f);
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(count_of(1), 21 * 21);
}

}  // namespace
