// Who may walk where: the passability bits of a cell from its corner heights.
#include <gtest/gtest.h>

#include "game/zoo/zoo.h"
#include "game/units/unit_constants.h"

namespace {

// Works out who may enter a cell from its four corner heights, once for people, land animals and
// swimmers. The fixture fixes the slope and depth limits, the tests shape the corners, and
// recal_is_unit_passable turns them into the cell's bits.
struct PassCase {
  const char* what;
  float tl, tr, bl, br;  // corner heights of cell (1, 1)
  bool human, land, swimmer;
};

class ZooPassability : public ::testing::Test {
 protected:
  void SetUp() override {
    // These limits are global, so TearDown puts the saved copy back.
    saved_ = unit_constants;
    unit_constants.human.sloplim = 10.0f;
    unit_constants.animal.sloplim = 30.0f;
    unit_constants.animal.min_z = 0.0f;
    unit_constants.animal.min_z_s = -100.0f;
    ASSERT_TRUE(zoo.init(nullptr, 1, 4, 4));
  }
  void TearDown() override { unit_constants = saved_; }

  Zoo zoo;
  UnitConstants saved_;
};

TEST_F(ZooPassability, CornerHeightsDecideWhoWalks) {
  const PassCase cases[] = {
      {"spread 10 is within the people's limit", 0, 0, 0, 10, true, true, true},
      {"spread 10.5 is too steep for people", 0, 0, 0, 10.5f, false, true, true},
      {"all corners at the water level are under water", -16, -16, -16, -16, false, false, true},
      {"mean -20 is for swimmers only", -20, -20, -20, -20, false, false, true},
      {"too steep for any animal", 0, 0, 0, 31, false, false, false},
      {"deeper than the swimmers' limit", -120, -120, -120, -120, false, false, false},
  };
  for (const PassCase& c : cases) {
    // All four corners are written for each case, since the cases share one zoo and heights would
    // otherwise carry over.
    zoo.corner(1, 1)->z = c.tl;
    zoo.corner(2, 1)->z = c.tr;
    zoo.corner(1, 2)->z = c.bl;
    zoo.corner(2, 2)->z = c.br;
    zoo.cell(1, 1)->set_area_id(5);
    zoo.recal_is_unit_passable(-3, -3, 9, 9);  // clamped to the map
    const ZooCell& cell = *zoo.cell(1, 1);
    EXPECT_EQ(cell.human_passable(), c.human) << c.what;
    EXPECT_EQ(cell.has(CELL_ANIMAL), c.land) << c.what;
    EXPECT_EQ(cell.has(CELL_SWIMMER), c.swimmer) << c.what;
    EXPECT_EQ(cell.area_id(), 5) << c.what;  // the cage id is kept
  }
}

TEST_F(ZooPassability, OnlyTheRectangleChanges) {
  zoo.corner(3, 3)->z = -50;  // makes cells (2, 2) .. (3, 3) deep
  // Corner (3, 3) belongs to four cells and gives each a spread of 50, over the people's limit of
  // 10. Only cell (3, 3) is worked out again, so (2, 2) keeps its earlier bits.
  zoo.recal_is_unit_passable(3, 3, 3, 3);
  EXPECT_FALSE(zoo.cell(3, 3)->human_passable());
  EXPECT_TRUE(zoo.cell(2, 2)->human_passable());
  zoo.recal_is_unit_passable(3, 3, 2, 2);  // empty rectangle: nothing
  EXPECT_TRUE(zoo.cell(2, 2)->human_passable());
}

}  // namespace
