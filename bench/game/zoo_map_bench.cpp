// Every flood fill reads every cell of the map and every unit reads its cells
// each tick, so the plain cell walk must stay cheap; the item questions of the
// placement tests walk a few sectors instead of all items.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/objects/item_array.h"
#include "game/zoo/zoo.h"

namespace {

void BM_WalkEveryCell(benchmark::State& state) {
  Zoo zoo;
  zoo.init(nullptr, 1, 250, 250);
  for (auto _ : state) {
    int passable = 0;
    for (int y = 0; y < zoo.height; ++y)
      for (int x = 0; x < zoo.width; ++x) passable += zoo.cell(x, y)->has(CELL_ANIMAL);
    benchmark::DoNotOptimize(passable);
  }
  state.SetItemsProcessed(state.iterations() * 250 * 250);
}
BENCHMARK(BM_WalkEveryCell);

void BM_ItemsInAreaAmongManyItems(benchmark::State& state) {
  Zoo zoo;
  zoo.init(nullptr, 1, 250, 250);
  // The item array owns the items; the zoo only files their ids.
  std::vector<Item*> items;
  for (int y = 1; y < 248; y += 3)
    for (int x = 1; x < 248; x += 3) {
      auto* item = new Item;
      item->x1 = static_cast<std::int16_t>(x);
      item->z1 = static_cast<std::int16_t>(y);
      item->x2 = static_cast<std::int16_t>(x + 1);
      item->z2 = static_cast<std::int16_t>(y + 1);
      item_array.add(item);
      zoo.register_item(*item);
      items.push_back(item);
    }
  std::vector<Item*> found;
  for (auto _ : state) {
    found.clear();
    zoo.items_in_area(found, 120, 120, 135, 135, false);
    benchmark::DoNotOptimize(found.data());
  }
  // These items have no type for the zoo's own removal: they leave its lists
  // by hand before the array deletes them, once.
  for (Item* item : items) {
    zoo.unregister_item(*item);
    item_array.remove(item->item_id);
  }
}
BENCHMARK(BM_ItemsInAreaAmongManyItems);

}  // namespace
