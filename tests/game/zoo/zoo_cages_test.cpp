// The cage rebuild on small maps fenced in the test.
#include <gtest/gtest.h>

#include <string>

#include "game/data/game_play_res.h"
#include "game/zoo/zoo.h"

namespace {

// Marks fences straight onto the cells of a 20 by 20 map, runs recal_all_cages and checks which
// areas become cages and which id their cells carry. No fence items are built; fence only sets or
// clears CELL_BARRIER, so a test must call the rebuild itself after each change. SetUp parses the
// viewing settings before the zoo is initialised, and TearDown releases them again.
class ZooCages : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string text =
        "{UVISITOR}\r\n[SEANMDIS]2\r\n[VUPROADH]48\r\n[VLOROADH]64\r\n[UPROADH]96\r\n[LOROADH]128\r\n";
    ASSERT_TRUE(game_play_res.parse(text.data(), text.size())) << game_play_res.error();
    // Keeps bands cached by an earlier test from standing in for the ones just parsed.
    cage_view_settings.loaded = false;
    ASSERT_TRUE(zoo.init(nullptr, 1, 20, 20));
  }
  void TearDown() override {
    game_play_res.release();
    cage_view_settings.loaded = false;
  }

  // Both ends are included, and x1 and y1 must not exceed x2 and y2, or no cell is marked. Passing
  // false opens a gap.
  void fence(int x1, int y1, int x2, int y2, bool on = true) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) zoo.cell(x, y)->set_flag(CELL_BARRIER, on);
  }
  // A fence ring around the cells 5 .. 14 both ways.
  void enclosure() {
    fence(4, 4, 15, 4);
    fence(4, 15, 15, 15);
    fence(4, 4, 4, 15);
    fence(15, 4, 15, 15);
  }
  bool no_pending() const {
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (zoo.cell(x, y)->has(CELL_PENDING)) return false;
    return true;
  }

  Zoo zoo;
};

TEST_F(ZooCages, AFencedAreaBecomesOneCageAndThePublicGroundNone) {
  enclosure();
  for (int y = 8; y <= 10; ++y)
    for (int x = 8; x <= 10; ++x) zoo.corner(x, y)->z = -30;  // a pond under cells 7 .. 10
  zoo.recal_all_cages();
  ASSERT_EQ(zoo.cage_array.size(), 1);
  const Cage& cage = *zoo.cage_array.get(1);
  EXPECT_EQ(cage.cell_count, 100);
  // A cell counts as water when it touches a sunk corner, so corners 8 .. 10 wet cells 7 .. 10
  // both ways: 4 x 4 = 16 of the 100.
  EXPECT_EQ(cage.water_cell_count, 16);
  EXPECT_FLOAT_EQ(cage.water_percent(), 16.0f);
  EXPECT_EQ(cage.x1, 5);
  EXPECT_EQ(cage.y2, 14);
  EXPECT_FLOAT_EQ(cage.min_z, -30.0f);
  EXPECT_EQ(cage.flags, 0);
  EXPECT_EQ(zoo.cell(9, 9)->area_id(), 1);
  EXPECT_EQ(zoo.cell(0, 0)->area_id(), 0);
  EXPECT_EQ(zoo.cell(4, 9)->area_id(), 0);  // the fence itself
  EXPECT_TRUE(no_pending());

  zoo.recal_all_cages();  // again: the same cage keeps its id
  EXPECT_EQ(zoo.cell(9, 9)->area_id(), 1);

  fence(4, 9, 4, 9, false);  // a gap joins the public ground
  zoo.recal_all_cages();
  EXPECT_TRUE(zoo.cage_array.is_free(1));
  EXPECT_EQ(zoo.cell(9, 9)->area_id(), 0);
  EXPECT_TRUE(no_pending());
}

TEST_F(ZooCages, JoiningTwoEnclosuresKeepsTheStartCellsCage) {
  enclosure();
  // Splits the ring into columns 5 .. 8 and 10 .. 14.
  fence(9, 5, 9, 14);
  zoo.recal_all_cages();
  const std::uint16_t left = zoo.cell(6, 6)->area_id(), right = zoo.cell(12, 12)->area_id();
  ASSERT_NE(left, 0);
  ASSERT_NE(right, 0);
  ASSERT_NE(left, right);
  // Filling starts from the newest candidate: the last cell of the sweep.
  const std::uint16_t start = zoo.cell(14, 14)->area_id();
  fence(9, 5, 9, 14, false);
  zoo.recal_all_cages();
  EXPECT_EQ(zoo.cell(6, 6)->area_id(), start);
  EXPECT_EQ(zoo.cell(9, 9)->area_id(), start);
  EXPECT_TRUE(zoo.cage_array.is_free(start == left ? right : left));
  // The halves held 40 and 50 cells; the ten cells of the removed divider make up the 100.
  EXPECT_EQ(zoo.cage_array.get(start)->cell_count, 100);
}

TEST_F(ZooCages, AnAreaReachingTheOutsideIsDissolved) {
  enclosure();
  // The ring stays closed: one outside cell within it is enough to deny the whole area a cage.
  zoo.cell(9, 9)->set_flag(CELL_OUTSIDE, true);
  zoo.recal_all_cages();
  EXPECT_TRUE(zoo.cage_array.is_free(1));
  EXPECT_EQ(zoo.cell(6, 6)->area_id(), 0);
}

}  // namespace
