/*
 * Checks how road blocks are scored and ranked into hot areas, with fake hooks in place of the
 * game's item, animal and clock queries. The analyzer belongs to the zoo, so the fixture sets up
 * the zoo first, then installs the hooks, and takes them out before releasing the zoo. Some tests
 * call process(), which scores a few road blocks a tick through the hooks and ranks once a round
 * is complete; the ranking test writes block totals itself and calls the ranking directly. The
 * scored map shows which blocks the hooks were asked about.
 */
#include "game/zoo/hot_area_analyzer.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "game/objects/item.h"
#include "game/zoo/zoo.h"

namespace {

using Block = std::pair<std::int16_t, std::int16_t>;

// Each block offers one usable item worth 2 (plus one refused item) and one
// viewed animal worth 3; counts every block scored.
class FakeHooks : public HotAreaHooks {
 public:
  void items_at_block(Zoo&, int x, int y, std::vector<Item*>& items) override {
    ++scored[{std::int16_t(x), std::int16_t(y)}];
    items.push_back(&usable);
    items.push_back(&refused);
  }
  // Items are told apart by address, so the two default-made items need no differing contents.
  bool task_for_item(Item& item) override { return &item == &usable; }
  bool item_score(Zoo&, Item&, HotAreaScore& score) override {
    score = {5, 2.0f};
    return true;
  }
  void animals_viewing(Zoo&, int, int, std::vector<HotAreaScore>& animals) override { animals.push_back({7, 3.0f}); }
  std::uint32_t clock_ms() override { return 1234; }

  Item usable, refused;
  std::map<Block, int> scored;
};

class HotAreaAnalyzerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zoo.init(nullptr, 1, 40, 40));
    set_hot_area_hooks(&hooks);
  }
  void TearDown() override {
    set_hot_area_hooks(nullptr);
    zoo.release();
  }
  HotAreaAnalyzer& analyzer() { return *zoo.hot_area_analyzer; }

  FakeHooks hooks;
  Zoo zoo;
};

TEST_F(HotAreaAnalyzerTest, RanksTotalsIntoFourLevels) {
  // In scan order (x, then y) the lowest come first, so the best push the
  // lowest level out.
  const std::pair<Block, float> totals[] = {{{0, 0}, 1}, {{0, 4}, 3}, {{0, 8}, 5},
                                            {{4, 0}, 7}, {{4, 4}, 9}, {{4, 8}, 7}};
  for (const auto& [block, total] : totals) analyzer().cell(block.first, block.second)->total = total;
  analyzer().rank_hot_areas();
  ASSERT_EQ(analyzer().level_count(), 4);
  // Equal totals share a level, so the two blocks of 7 fill one. The fifth distinct total, 1,
  // finds no room among four levels.
  const float scores[] = {9, 7, 5, 3};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(analyzer().levels[n].score, scores[n]);
  EXPECT_EQ(analyzer().levels[0].blocks, (std::vector<Block>{{4, 4}}));
  EXPECT_EQ(analyzer().levels[1].blocks, (std::vector<Block>{{4, 0}, {4, 8}}));
  EXPECT_EQ(analyzer().levels[3].blocks, (std::vector<Block>{{0, 4}}));
  // Run again from scratch: nothing is kept from the last ranking.
  analyzer().rank_hot_areas();
  EXPECT_EQ(analyzer().levels[1].blocks.size(), 2u);
}

TEST_F(HotAreaAnalyzerTest, ScoresAtMostSixBlocksPerTickRoundRobin) {
  // Ten road pieces 4 cells apart, from x = 0 to 36, fit the 40-cell map and are more than one
  // tick scores.
  for (int n = 0; n < 10; ++n)
    zoo.road_piece_array.add_piece(zoo.id, std::int16_t(4 * n), 0, 1);
  analyzer().process();
  EXPECT_EQ(analyzer().scorings, 6);
  EXPECT_EQ(hooks.scored.size(), 6u);
  HotAreaCell* first = analyzer().cell(0, 0);
  EXPECT_EQ(first->stamp, 1234u);
  // One usable item worth 2 and one animal worth 3 make 5.
  EXPECT_FLOAT_EQ(first->total, 5.0f);  // the refused item adds nothing
  EXPECT_EQ(first->items.size(), 1u);
  analyzer().process();  // the last 4, then round again and rank
  EXPECT_EQ(hooks.scored.size(), 10u);
  // All ten blocks total 5, so they share a single level.
  ASSERT_EQ(analyzer().level_count(), 1);
  EXPECT_EQ(analyzer().levels[0].blocks.size(), 10u);
}

TEST_F(HotAreaAnalyzerTest, OutsideBlockTotalsZero) {
  const std::int16_t id = zoo.road_piece_array.add_piece(zoo.id, 8, 8, 1);
  analyzer().cell(8, 8)->total = 50;  // left from an earlier scoring
  zoo.road_piece_array.get(id)->outside = 1;
  analyzer().process();
  EXPECT_EQ(analyzer().scorings, 0);
  EXPECT_TRUE(hooks.scored.empty());
  // The old 50 must be cleared without asking the hooks; left in place it would still be ranked.
  EXPECT_EQ(analyzer().cell(8, 8)->total, 0.0f);
  EXPECT_EQ(analyzer().level_count(), 0);
}

TEST_F(HotAreaAnalyzerTest, ZooWithoutRoadsRanksNothing) {
  for (int tick = 0; tick < 3; ++tick) analyzer().process();
  EXPECT_TRUE(hooks.scored.empty());
  EXPECT_EQ(analyzer().level_count(), 0);
  // The last cell inside the 40 by 40 map is also the last one stored, and one column further
  // gives null instead of wrapping into another row.
  EXPECT_EQ(analyzer().cell(39, 39), &analyzer().cells.back());
  EXPECT_EQ(analyzer().cell(40, 0), nullptr);
}

TEST(HotAreaCellTest, FreeingACellGivesItsStorageBack) {
  HotAreaCell cell;
  cell.items.assign(20, HotAreaScore{109, 1.0f});
  cell.animals.assign(20, HotAreaScore{3, 1.0f});
  cell.free();
  // Capacity is tested instead of size because clearing a vector empties it but may keep its
  // storage.
  EXPECT_EQ(cell.items.capacity(), 0u);
  EXPECT_EQ(cell.animals.capacity(), 0u);
}

}  // namespace
