// One frame of 200 animals walking across a 250 x 250 zoo: their order
// steps, path following cell by cell, the occupancy marks and, as walks
// end, the planning of the next walk.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "game/animals/unit_animal.h"
#include "game/units/unit_array.h"
#include "game/zoo/path_finder.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

constexpr int SIDE = 250;
constexpr int WALKERS = 200;

struct WalkingZoo {
  WalkingZoo() {
    zoo = zoo_array.add_zoo(nullptr, 1, SIDE, SIDE, false);
    path_finder.init();
    app.game_time_ms = 1000;
    app.game_elapsed_ms = 33;
    // Ten rows of twenty, 12 cells apart; each walks to the far side and back.
    for (int i = 0; i < WALKERS; ++i) {
      auto animal = std::make_unique<UnitAnimal>();
      animal->id = unit_array.add(animal.get());
      animal->init(zoo->id, static_cast<std::int16_t>(5 + (i % 20) * 12), static_cast<std::int16_t>(5 + (i / 20) * 24),
                   1);
      walkers.push_back(std::move(animal));
    }
  }
  ~WalkingZoo() {
    for (auto& w : walkers) {
      unit_array.remove(w->id);
      w->release();
    }
    zoo_array.release_all();
    path_finder.deinit();
  }
  void frame() {
    app.game_time_ms += 33;
    for (auto& w : walkers) {
      if (w->order_count == 0) {
        const auto to_z = static_cast<std::int16_t>(w->tile_z < SIDE / 2 ? w->tile_z + 100 : w->tile_z - 100);
        w->issue_order("UNIT_ORDER_MOVE", static_cast<std::int16_t>(SIDE - 1 - w->tile_x), to_z);
      }
      w->process_action();
    }
  }
  Zoo* zoo = nullptr;
  std::vector<std::unique_ptr<UnitAnimal>> walkers;
};

void BM_UnitWalkFrame(benchmark::State& state) {
  WalkingZoo zoo;
  for (int i = 0; i < 30; ++i) zoo.frame();  // past the first plans
  for (auto _ : state) zoo.frame();
  state.SetItemsProcessed(state.iterations() * WALKERS);
  int walking = 0;
  for (auto& w : zoo.walkers) walking += w->action.code == ACTION_WALK ? 1 : 0;
  state.counters["walking"] = walking;
}
BENCHMARK(BM_UnitWalkFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
