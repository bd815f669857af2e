// The encounter scan alone over a big zoo: 250 x 250 cells, 40 cages with
// 500 animals, 150 staff and 5,000 visitors; one iteration is one update
// tick of every unit's scan (the looker's turn on one tick in 8 by id, each
// candidate on one tick in 7). No response table is loaded, so a meeting
// costs only its event.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/flow/firm_array.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

constexpr int SIDE = 250, CAGES = 40, ANIMALS = 500, STAFF = 150, VISITORS = 5000;

struct BigZoo {
  BigZoo() {
    zoo = zoo_array.add_zoo(nullptr, 1, SIDE, SIDE, false);
    // Cages of 20 x 20 cells in an 8 x 5 grid, 30 cells apart.
    for (int k = 1; k <= CAGES; ++k) {
      Cage* cage = zoo->cage_array.add_cage(zoo->id);
      const int x1 = 5 + 30 * ((k - 1) % 8), z1 = 5 + 30 * ((k - 1) / 8);
      for (int z = z1; z < z1 + 20; ++z)
        for (int x = x1; x < x1 + 20; ++x) zoo->cell(x, z)->set_area_id(static_cast<std::uint16_t>(cage->area_id));
    }
    Util place;
    place.set_seed(48);
    for (int i = 0; i < ANIMALS; ++i) {
      const int k = i % CAGES;
      add(std::make_unique<UnitAnimal>(), 5 + 30 * (k % 8) + place.random_range(0, 19),
          5 + 30 * (k / 8) + place.random_range(0, 19));
    }
    for (int i = 0; i < STAFF; ++i) {
      std::unique_ptr<Unit> u;
      if (i % 5 == 0)
        u = std::make_unique<UnitCurator>();
      else if (i % 5 == 1)
        u = std::make_unique<UnitTourGuide>();
      else
        u = std::make_unique<UnitZooKeeper>();
      add(std::move(u), place.random_range(0, SIDE - 1), place.random_range(0, SIDE - 1));
    }
    for (int i = 0; i < VISITORS; ++i)
      add(std::make_unique<UnitVisitor>(), place.random_range(0, SIDE - 1), place.random_range(0, SIDE - 1));
  }
  ~BigZoo() {
    for (auto& u : units) {
      u->release();
      unit_array.remove(u->id);
    }
    units.clear();
    zoo_array.release_all();
    firm_array.release();
  }
  void add(std::unique_ptr<Unit> u, int x, int z) {
    u->init(zoo->id, static_cast<std::int16_t>(x), static_cast<std::int16_t>(z), 1);
    unit_array.add(u.get());
    zoo->register_unit(u->id);
    units.push_back(std::move(u));
  }
  Zoo* zoo = nullptr;
  std::vector<std::unique_ptr<Unit>> units;
};

void BM_EncounterScan(benchmark::State& state) {
  BigZoo world;
  std::int32_t tick = 0;
  for (auto _ : state) {
    app.tick_count = tick++;
    for (auto& u : world.units) u->pre_process();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(world.units.size()));
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncounterScan)->Unit(benchmark::kMicrosecond);

}  // namespace
