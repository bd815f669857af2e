// Dressing a lake: plants chosen by the cells' own draws, the same on every
// run, and waves along the shore at least four cells apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/core/util.h"
#include "game/objects/decor.h"
#include "game/objects/decor_res.h"
#include "game/zoo/plant_variants.h"
#include "tests/support/shown_hint.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

using Placed = std::set<std::tuple<int, int, int>>;  // x, y, item type

// Builds a 40 x 40 zoo with two item types for each of three plant kinds and a single wave decor,
// so each draw has a choice and each decor placed is a wave.
class ZooWaterDecor : public ZooEditFixture {
 protected:
  void SetUp() override {
    const std::int16_t PLANT = 10;
    make_zoo(40, {{"LPLANT-1", PLANT, 52, 0, 0, 1, 1, 0.0f},
                  {"LPLANT-2", PLANT, 52, 0, 0, 1, 1, 0.0f},
                  {"SPLANT-1", PLANT, 53, 0, 0, 1, 1, 0.0f},
                  {"SPLANT-2", PLANT, 53, 0, 0, 1, 1, 0.0f},
                  {"SGRASSB1", PLANT, 54, 0, 0, 1, 1, 0.0f},
                  {"SGRASSB2", PLANT, 54, 0, 0, 1, 1, 0.0f}});
    // The item table is filled by hand, so the counts of kinds 52 and 53 are set to match the two
    // rows of each.
    item_res.kind52_count = 2;
    item_res.kind53_count = 2;
    decor_res.records.resize(1);
    decor_res.count = 1;
    // Records are numbered from 1, so this is the only one.
    decor_res[1].decor_class = DECOR_CLASS_WATER_WAVE;
    // A square lake with a bay: corners 10 to 30 lie deep under water.
    for (int y = 0; y <= 40; ++y)
      for (int x = 0; x <= 40; ++x) {
        // Corners 25 to 30 across and 10 to 13 down stay dry, which puts a notch into the
        // otherwise straight shore.
        const bool lake = x >= 10 && x <= 30 && y >= 10 && y <= 30 && !(x > 24 && y < 14);
        zoo->corner(x, y)->z = lake ? -30.0f : 2.0f;
      }
  }
  void TearDown() override {
    zoo->remove_all_decor();
    decor_array.clear();
    decor_res.release();
    ZooEditFixture::TearDown();
  }
  // Dresses the whole map and returns what stands on it from both item lists. Facings are left
  // out, so two runs that differ only in them compare equal.
  Placed dress() {
    zoo->update_water_decor(0, 0, 39, 39);
    Placed placed;
    for (bool list_flag : {false, true})
      for (std::int32_t n = 1; n <= zoo->item_count(list_flag); ++n) {
        const Item* i = zoo->item(n, list_flag);
        placed.emplace(i->x1, i->z1, i->type);
      }
    return placed;
  }
  void clear_dressing() {
    // The lists shrink with each removal, so the first item is taken until none is left.
    for (bool list_flag : {false, true})
      while (zoo->item_count(list_flag) > 0) zoo->remove_item(*zoo->item(1, list_flag), false, false, true);
    zoo->remove_all_decor();
  }
};

TEST_F(ZooWaterDecor, EveryRunPicksTheSamePlantsAndSpacesTheWaves) {
  util.set_seed(1);
  const Placed first = dress();
  int lake = 0, shore = 0;
  for (const auto& [x, y, type] : first) {
    const std::int16_t kind = item_res[type].kind;
    lake += kind == KIND_LAKE_PLANT;
    shore += kind == KIND_SHORE_PLANT;
    EXPECT_NE(kind, KIND_SANDY_SHORE_PLANT) << "no sandy ground here";
    if (kind == KIND_LAKE_PLANT) {
      // Even the highest corner of a lake plant's cell is under water, and even the lowest corner
      // of a shore plant's is above it.
      EXPECT_LT(zoo->max_corner_z(x, y, x, y), WATER_LEVEL);
    }
    if (kind == KIND_SHORE_PLANT) {
      EXPECT_GT(zoo->min_corner_z(x, y, x, y), WATER_LEVEL);
    }
  }
  EXPECT_GT(lake, 0);
  EXPECT_GT(shore, 0);
  EXPECT_EQ(shown_hint(), 0) << "refused places leave no hint";

  std::vector<std::pair<int, int>> waves;
  for (std::int32_t n = 1; n <= zoo->decor_count(); ++n) {
    const Decor* d = zoo->decor(n);
    EXPECT_TRUE(zoo->is_shore_cell(d->cell_x, d->cell_y));
    EXPECT_FLOAT_EQ(d->position.z, -15.5f);
    EXPECT_EQ(d->loop, 1);
    waves.emplace_back(d->cell_x, d->cell_y);
  }
  ASSERT_GE(waves.size(), 4u);
  // The distance is the larger of the two axis gaps: waves at (10, 12) and (13, 14) are 3 apart
  // and would fail, (10, 12) and (14, 12) are 4 apart and pass.
  for (std::size_t a = 0; a < waves.size(); ++a)
    for (std::size_t b = a + 1; b < waves.size(); ++b)
      EXPECT_GT(std::max(std::abs(waves[a].first - waves[b].first), std::abs(waves[a].second - waves[b].second)), 3);

  clear_dressing();
  util.set_seed(987654);  // only facings and wave jitter come from here
  EXPECT_EQ(dress(), first);
  EXPECT_EQ(zoo->decor_count(), static_cast<std::int32_t>(waves.size()));
  // A second pass may add plants, so the first set only has to be contained in the new one.
  const Placed again = dress();  // a second pass over a dressed lake adds no wave
  EXPECT_EQ(zoo->decor_count(), static_cast<std::int32_t>(waves.size()));
  EXPECT_TRUE(std::includes(again.begin(), again.end(), first.begin(), first.end()));
}

}  // namespace

namespace {

TEST_F(ZooWaterDecor, RaisingAWaveOutOfTheWaterEndsItWithTheRecalculation) {
  dress();
  ASSERT_GE(zoo->decor_count(), 1);
  const Decor* wave = zoo->decor(1);
  // The cell is copied because the wave itself is gone after the recalculation.
  const int x = wave->cell_x, y = wave->cell_y;
  // All four corners of the cell are lifted above the water, so it is no longer a shore cell.
  for (int j = y; j <= y + 1; ++j)
    for (int i = x; i <= x + 1; ++i) zoo->corner(i, j)->z = 2.0f;
  const std::int32_t before = zoo->decor_count();
  zoo->recal_everything_after_adjust_z(x, y, x, y, false);
  EXPECT_EQ(zoo->decor_count(), before - 1) << "it goes with the edit, not at some later update";
  EXPECT_FALSE(zoo->cell(x, y)->has(CELL_DECOR));
}

}  // namespace
