// The zoo's update tick runs every tick of play on the largest map: the
// analyser's share of road blocks, every unit, every solid item, the decor,
// the bus, the visitor target and the flocks must stay well inside a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/flow/firm_array.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/units/unit_array.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

constexpr int SIDE = 250;
constexpr int ITEMS = 3000;
constexpr int UNITS = 2000;

// A unit whose tick does a little arithmetic and never leaves. It stands in
// for the game's units until their real tick exists; then this benchmark
// measures that instead.
struct FakeUnit : Unit {
  void process() override { x += 0.5f, z -= 0.5f; }
  char sex() override { return 'M'; }
  const char* display_name() override { return ""; }
  void select_task() override {}
  bool can_enter_cell(const ZooCell&) override { return true; }
};

// Every road block sees four items worth scoring and one animal.
struct BenchHotAreas : HotAreaHooks {
  void items_at_block(Zoo&, int x, int y, std::vector<Item*>& out) override {
    for (int i = 0; i < 4; ++i) out.push_back(items[std::size_t((x + y * 7 + i * 31) % ITEMS)]);
  }
  bool task_for_item(Item&) override { return true; }
  bool item_score(Zoo&, Item& item, HotAreaScore& score) override {
    score.key = static_cast<std::int16_t>(item.item_id % 50);
    score.score = 1.0f + static_cast<float>(item.item_id % 7);
    return true;
  }
  void animals_viewing(Zoo&, int x, int, std::vector<HotAreaScore>& out) override {
    out.push_back({static_cast<std::int16_t>(x % 40), 2.0f});
  }
  std::vector<Item*> items;
};

void BM_ZooProcessLargestMap(benchmark::State& state) {
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, SIDE, SIDE, false);
  zoo->close();  // the arrivals would change the load from tick to tick
  BenchHotAreas hot_areas;
  set_hot_area_hooks(&hot_areas);
  // A road on every 4 x 4 block under the analyser.
  for (int y = 0; y + 4 <= SIDE; y += 4)
    for (int x = 0; x + 4 <= SIDE; x += 4)
      zoo->road_piece_array.add_piece(zoo->id, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1);
  for (int i = 0; i < ITEMS; ++i) {
    auto* item = new Item;  // item_array owns it
    item->zoo_id = zoo->id;
    item->x1 = item->x2 = static_cast<std::int16_t>(i % SIDE);
    item->z1 = item->z2 = static_cast<std::int16_t>(i / SIDE);
    add_id(zoo->list(ZOO_LIST_MAIN_A), item_array.add(item));
    hot_areas.items.push_back(item);
  }
  std::vector<std::unique_ptr<FakeUnit>> units;
  for (int i = 0; i < UNITS; ++i) {
    auto unit = std::make_unique<FakeUnit>();
    unit->tile_x = static_cast<std::int16_t>(i % SIDE);
    unit->tile_z = static_cast<std::int16_t>(i / SIDE);
    unit_array.add(unit.get());
    zoo->register_unit(unit->id);
    units.push_back(std::move(unit));
  }
  for (auto _ : state) {
    zoo->process();
    benchmark::DoNotOptimize(zoo->hot_area_analyzer->scorings);
  }
  state.SetItemsProcessed(state.iterations() * (UNITS + ITEMS));
  set_hot_area_hooks(nullptr);
  zoo_array.release_all();
  firm_array.release();
  for (auto& unit : units) unit_array.remove(unit->id);
  item_array.clear();
}
BENCHMARK(BM_ZooProcessLargestMap);

}  // namespace
