// The grounds keeper's search for the nearest rubbish, run by its main task
// every round: 1,000 pieces of rubbish scattered over a 250 x 250 zoo.
#include <benchmark/benchmark.h>

#include "engine/core/util.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/people/staff_kinds.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

constexpr int RUBBISH = 1000, SIDE = 250;

void BM_NearestRubbishAmong1000(benchmark::State& state) {
  item_res.release();
  // Kinds are looked up by number, so the table is sized before the rubbish kind's entry is
  // written further down.
  item_res.kinds.resize(200);
  ItemType& type = item_res.types.emplace_back();
  type.set_defaults();
  type.id = 1;
  type.kind = ITEM_KIND_RUBBISH;
  type.width = type.depth = 1;
  type.flags = ITEM_TYPE_PASSABLE;
  item_res.kinds[ITEM_KIND_RUBBISH].id = ITEM_KIND_RUBBISH;
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, SIDE, SIDE, false);
  // A fixed seed puts the rubbish on the same cells in every run, which keeps timings comparable.
  util.set_seed(7);
  for (int i = 0; i < RUBBISH; ++i)
    zoo->add_item(1, 0, util.random_range(0, SIDE - 1), util.random_range(0, SIDE - 1), false, false);
  UnitGroundsKeeper keeper;
  keeper.size = 1;
  keeper.zoo_index = zoo->id;
  // SIDE / 2 is 125, so the keeper stands mid-map with rubbish on all sides.
  keeper.tile_x = keeper.tile_z = SIDE / 2;
  // The array is handed the address of a local object, so the keeper's id has to be removed before
  // this function returns.
  unit_array.add(&keeper);
  std::int32_t distance = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(keeper.nearest_rubbish(&distance, nullptr, false));
    benchmark::DoNotOptimize(distance);
  }
  // Items are pieces of rubbish, not searches: one search counts as 1,000.
  state.SetItemsProcessed(state.iterations() * RUBBISH);
  unit_array.remove(keeper.id);
  zoo_array.release_all();
  item_array.clear();
  firm_array.release();
  item_res.release();
}
BENCHMARK(BM_NearestRubbishAmong1000);

}  // namespace
