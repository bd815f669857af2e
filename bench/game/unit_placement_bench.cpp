// Placing and routing units on a 250 x 250 zoo with a road grid every 32
// cells and a row of fenced cages joined by doors: the ring search for a
// free tile, a visitor's route (onto the road, along it, off it), a 3 x 3
// animal's grid route and the fence doors a keeper passes through five cages.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "game/animals/unit_animal.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_array.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_res.h"
#include "game/people/unit_visitor.h"
#include "game/zoo/cage.h"
#include "game/zoo/path_finder.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/bare_unit.h"
#include "tests/support/road_blocks.h"

namespace {

constexpr int SIDE = 250;
constexpr std::int16_t DOOR_TYPE = 1;
constexpr int CAGES = 6;

// Cages 1 .. 6 side by side along y 40 .. 80, each 28 cells wide, in a
// chain of doors: the outside to cage 1, cage 1 to cage 2 and so on.
struct UnitMap {
  UnitMap() {
    item_res.release();
    item_res.kinds.resize(ITEM_KIND_FENCE_DOOR + 1);
    ItemType& door_type = item_res.types.emplace_back();
    door_type.set_defaults();
    door_type.id = DOOR_TYPE;
    door_type.item_class = ITEM_CLASS_FENCE;
    door_type.kind = ITEM_KIND_FENCE_DOOR;
    door_type.width = door_type.depth = 1;
    item_res.kinds[ITEM_KIND_FENCE_DOOR].id = ITEM_KIND_FENCE_DOOR;
    item_res.kinds[ITEM_KIND_FENCE_DOOR].flags = ITEM_KIND_LIST;

    zoo = zoo_array.add_zoo(nullptr, 1, SIDE, SIDE, false);
    for (int by = 0; by < SIDE / 4; ++by)
      for (int bx = 0; bx < SIDE / 4; ++bx)
        if (bx % 8 == 0 || by % 8 == 0) lay_block(*zoo, bx, by);
    for (int k = 1; k <= CAGES; ++k) {
      Cage* cage = zoo->cage_array.add_cage(zoo->id);
      cage->x1 = static_cast<std::int16_t>(8 + 30 * (k - 1));
      cage->x2 = static_cast<std::int16_t>(cage->x1 + 27);
      cage->y1 = 40, cage->y2 = 80;
      for (int y = cage->y1; y <= cage->y2; ++y)
        for (int x = cage->x1; x <= cage->x2; ++x) zoo->cell(x, y)->set_area_id(static_cast<std::uint16_t>(k));
      add_door(static_cast<std::int16_t>(k - 1), static_cast<std::int16_t>(k));
    }
    path_finder.init();
  }
  void add_door(std::int16_t a, std::int16_t b) {
    const std::int32_t id = item_array.create(zoo->id, DOOR_TYPE, 0, static_cast<std::int16_t>(doors++), 200);
    auto* door = static_cast<ItemFenceDoor*>(item_array.get(id));
    door->side_areas[0] = a;
    door->side_areas[1] = b;
    zoo->register_item(*door);
  }
  Zoo* zoo = nullptr;
  int doors = 0;
};

UnitMap& unit_map() {
  static UnitMap map;
  return map;
}

void BM_FindFreeTile(benchmark::State& state) {
  UnitMap& map = unit_map();
  BareUnit unit;
  unit.init(map.zoo->id, 120, 120, 1);
  // The 17 x 17 square around the start is taken: eight rings before a tile.
  for (int y = 112; y <= 128; ++y)
    for (int x = 112; x <= 128; ++x) map.zoo->cell(x, y)->set_occupancy_value(OCCUPANCY_ITEM);
  TileSearch search;
  search.from_unit(unit);
  search.random = 0;
  search.exclusive = 1;  // its own cell is taken too
  for (auto _ : state) {
    std::int16_t x = 0, z = 0;
    benchmark::DoNotOptimize(unit.find_free_tile(x, z, &search));
    state.counters["ring"] = std::max(std::abs(x - 120), std::abs(z - 120));
  }
  for (int y = 112; y <= 128; ++y)
    for (int x = 112; x <= 128; ++x) map.zoo->cell(x, y)->set_occupancy_value(OCCUPANCY_FREE);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindFreeTile);

void BM_FindRouteVisitor(benchmark::State& state) {
  UnitMap& map = unit_map();
  UnitVisitor visitor;
  visitor.init(map.zoo->id, 2, 130, 1);  // on the road column x 0 .. 3
  for (auto _ : state) {
    const std::int32_t result = visitor.find_route(230, 170, false);  // off the road, far away
    benchmark::DoNotOptimize(result);
    state.counters["result"] = result;
  }
  state.counters["nodes"] = visitor.route.cursor + 1;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindRouteVisitor);

void BM_FindRouteLargeAnimal(benchmark::State& state) {
  UnitMap& map = unit_map();
  UnitAnimal animal;
  animal.init(map.zoo->id, 100, 100, 3);
  for (auto _ : state) {
    const std::int32_t result = animal.find_route(200, 230, false);
    benchmark::DoNotOptimize(result);
    state.counters["result"] = result;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindRouteLargeAnimal);

void BM_PlanPassagesFiveDoors(benchmark::State& state) {
  UnitMap& map = unit_map();
  BareUnit keeper;
  keeper.init(map.zoo->id, 4, 20, 1);  // outside every cage
  for (auto _ : state) {
    const std::int32_t result = keeper.plan_passages(140, 60);  // cage 5, behind five doors
    benchmark::DoNotOptimize(result);
    state.counters["doors"] = keeper.passage_count;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlanPassagesFiveDoors);

}  // namespace
