// The road graph on small maps: seeded random building and removal under the
// invariant checker, the joins and cuts of junctions, and the outside state.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "game/zoo/road_graph.h"
#include "game/flow/firm.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/road_blocks.h"

namespace {

class RoadGraphTest : public ::testing::Test {
 protected:
  void SetUp() override { zoo = zoo_array.add_zoo(nullptr, 1, 64, 64, false); }
  void TearDown() override { zoo_array.release_all(); }
  RoadGraph& graph() { return *zoo->road_graph; }
  RoadNode* at(int bx, int by) { return graph().node_at(bx * 4, by * 4); }
  // A node's rectangle in blocks.
  static std::array<int, 4> blocks(const RoadNode* n) { return {n->x1 / 4, n->y1 / 4, n->x2 / 4, n->y2 / 4}; }

  Zoo* zoo = nullptr;
};

TEST_F(RoadGraphTest, RandomBuildingAndRemovalKeepTheInvariants) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 random(seed);
    // A smaller area now and then so junctions crowd together.
    for (int step = 0; step < 1500; ++step) {
      const int side = step % 500 < 250 ? 6 : 16;
      const int bx = static_cast<int>(random() % side), by = static_cast<int>(random() % side);
      if (has_block(*zoo, bx, by))
        lift_block(*zoo, bx, by);
      else
        lay_block(*zoo, bx, by);
      const std::string broken = graph().check_invariants();
      ASSERT_EQ(broken, "") << "seed " << seed << " step " << step << " block " << bx << "," << by;
    }
    for (int by = 0; by < 16; ++by)
      for (int bx = 0; bx < 16; ++bx)
        if (has_block(*zoo, bx, by)) lift_block(*zoo, bx, by);
    EXPECT_EQ(nodes_in_use(graph()), 0);
  }
}

TEST_F(RoadGraphTest, StraightRunsGrowJoinAndSplit) {
  for (int bx = 0; bx < 3; ++bx) lay_block(*zoo, bx, 2);
  for (int bx = 4; bx < 7; ++bx) lay_block(*zoo, bx, 2);
  EXPECT_EQ(nodes_in_use(graph()), 2);
  lay_block(*zoo, 3, 2);  // in line with both: one run
  EXPECT_EQ(nodes_in_use(graph()), 1);
  EXPECT_EQ(blocks(at(3, 2)), (std::array<int, 4>{0, 2, 6, 2}));

  lay_block(*zoo, 3, 1);  // beside the middle: before, junction, after, and the new block
  EXPECT_EQ(nodes_in_use(graph()), 4);
  RoadNode* junction = at(3, 2);
  EXPECT_TRUE(junction->single_block());
  EXPECT_EQ(junction->north, at(3, 1));
  EXPECT_EQ(blocks(junction->west), (std::array<int, 4>{0, 2, 2, 2}));
  EXPECT_EQ(blocks(junction->east), (std::array<int, 4>{4, 2, 6, 2}));

  lift_block(*zoo, 3, 1);  // the T's branch goes: the runs merge again
  EXPECT_EQ(nodes_in_use(graph()), 1);
  EXPECT_EQ(blocks(at(0, 2)), (std::array<int, 4>{0, 2, 6, 2}));

  lift_block(*zoo, 3, 2);  // from the middle: two runs, no link
  EXPECT_EQ(nodes_in_use(graph()), 2);
  EXPECT_EQ(at(2, 2)->east, nullptr);
  EXPECT_EQ(at(4, 2)->west, nullptr);

  lay_block(*zoo, 2, 3);  // at a run's end, turning: a corner of its own
  EXPECT_TRUE(at(2, 2)->single_block());
  EXPECT_EQ(at(2, 2)->south, at(2, 3));
  EXPECT_EQ(graph().check_invariants(), "");

  EXPECT_EQ(graph().node_at(-1, 8), nullptr);
  EXPECT_EQ(graph().node_at(64, 8), nullptr);
  EXPECT_EQ(graph().node_at(40, 40), nullptr);
}

TEST_F(RoadGraphTest, APieceAcrossTheWallsAndItsRunAreMixed) {
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 18; ++x) zoo->cell(x, y)->set_flag(CELL_OUTSIDE, true);
  lay_block(*zoo, 0, 0);
  EXPECT_EQ(at(0, 0)->outside, 1);
  lay_block(*zoo, 5, 0);
  EXPECT_EQ(at(5, 0)->outside, 0);
  lay_block(*zoo, 4, 0);  // cells 16-19: two columns outside, two inside
  const RoadPiece* straddling = zoo->road_piece_array.get(zoo->cell(16, 0)->road_piece_id());
  EXPECT_EQ(straddling->outside, -1);
  EXPECT_EQ(at(4, 0)->outside, -1);
  EXPECT_EQ(at(5, 0), at(4, 0));
  lift_block(*zoo, 4, 0);
  EXPECT_EQ(at(5, 0)->outside, 0);
}

TEST_F(RoadGraphTest, DirtOnAPieceMakesTheFirmRateHygieneAgain) {
  Firm* firm = zoo->firm();
  ASSERT_NE(firm, nullptr);
  lay_block(*zoo, 2, 3);
  RoadPiece* piece = zoo->road_piece_array.get(zoo->cell(8, 12)->road_piece_id());
  firm->clear_dirty_marks(Firm::DIRTY_HYGIENE);
  piece->set_dirty(true);
  EXPECT_TRUE(piece->dirty());
  EXPECT_EQ(piece->road_type(), 1);
  EXPECT_NE(firm->dirty_marks() & Firm::DIRTY_HYGIENE, 0);
  firm->clear_dirty_marks(Firm::DIRTY_HYGIENE);
  piece->set_dirty(true);  // no change, no new rating
  EXPECT_EQ(firm->dirty_marks() & Firm::DIRTY_HYGIENE, 0);
  piece->set_dirty(false);
  EXPECT_NE(firm->dirty_marks() & Firm::DIRTY_HYGIENE, 0);
}

}  // namespace
