// The outside-area and road-edge flags of the cells.
#include <gtest/gtest.h>

#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/road_blocks.h"

namespace {

// Checks two flags that the zoo works out anew for its cells: outside area, which depends on an
// entrance, and road edge, which depends on the road laid around a cell. The tests plant stale
// flags first, so a pass that only sets bits and does not clear them would fail.
class ZooCellFlags : public ::testing::Test {
 protected:
  void SetUp() override { zoo = zoo_array.add_zoo(nullptr, 1, 16, 16, false); }
  void TearDown() override { zoo_array.release_all(); }
  Zoo* zoo = nullptr;
};

TEST_F(ZooCellFlags, WithoutAnEntranceNothingIsOutside) {
  for (int i = 0; i < 16; ++i) zoo->cell(i, i)->set_flag(CELL_OUTSIDE, true);
  ASSERT_EQ(zoo->entrance(), nullptr);
  zoo->recal_is_outside_area();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_FALSE(zoo->cell(x, y)->has(CELL_OUTSIDE | CELL_PENDING)) << x << "," << y;
}

TEST_F(ZooCellFlags, RoadEdgesAreTheRimOfTheLaidRoad) {
  lay_block(*zoo, 1, 1);  // cells 4 .. 7
  lay_block(*zoo, 2, 1);  // cells 8 .. 11 beside it
  zoo->cell(0, 0)->set_flag(CELL_ROAD_EDGE, true);  // stale: no road there
  zoo->recal_is_road_edge(0, 0, 15, 15);
  struct EdgeCase {
    int x, y;
    bool edge;
  };
  // Where the blocks touch, (7, 5) and (8, 6) have road on all sides and are no edge; a cell
  // beside the road, such as (3, 5), is none either.
  for (const EdgeCase& c : {EdgeCase{4, 4, true}, {5, 5, false}, {7, 5, false}, {8, 6, false}, {11, 5, true},
                            {6, 7, true}, {0, 0, false}, {3, 5, false}})
    EXPECT_EQ(zoo->cell(c.x, c.y)->has(CELL_ROAD_EDGE), c.edge) << c.x << "," << c.y;

  lift_block(*zoo, 2, 1);
  zoo->recal_is_road_edge(8, 4, 11, 7);  // the grown rectangle reaches column 7
  EXPECT_TRUE(zoo->cell(7, 5)->has(CELL_ROAD_EDGE));
  EXPECT_FALSE(zoo->cell(9, 5)->has(CELL_ROAD_EDGE));
}

}  // namespace
