// The zoo keeper's choice of the enclosure to feed over the 40 exhibits of
// the big headless zoo, every animal hungry and nothing lying there to eat:
// items are choices.
#include <benchmark/benchmark.h>

#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/people/staff_kinds.h"
#include "game/people/zoo_keeper_feed_choice.h"
#include "game/zoo/zoo.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"

namespace {

void BM_KeeperFeedChoiceOver40Enclosures(benchmark::State& state) {
  HeadlessSim sim;
  sim.start(HEADLESS_BENCH_ZOO, GOLDEN_TRACE_SEED);
  sim.set_tracing(false);
  Zoo& zoo = *sim.zoo();
  UnitZooKeeper* keeper = nullptr;
  for (std::int32_t n = 1; n <= zoo.staff_count() && !keeper; ++n)
    if (UnitStaff* s = zoo.staff(n)) keeper = s->as_zoo_keeper();
  if (!keeper) {
    state.SkipWithError("no keeper in the zoo");
    return;
  }
  for (std::int32_t n = 1; n <= zoo.animal_count(); ++n)
    if (UnitAnimal* a = zoo.animal(n)) a->hungry_level = 95.0f;
  // Nothing lying in the exhibits to eat, so every exhibit is a candidate.
  for (std::int32_t n = 1; n <= zoo.interactive_item_count(); ++n)
    if (Item* item = zoo.item_of_list6(n); item && !item->as_animal_food()) item->portion_count = 0;
  keeper->feeding = 50.0f;
  std::int64_t chosen = 0;
  for (auto _ : state) {
    FeedChoice choice;
    chosen += choose_feeding(*keeper, choice) == FeedDecision::CHOSEN;
    benchmark::DoNotOptimize(choice.enclosure);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["chosen"] = static_cast<double>(chosen) / static_cast<double>(state.iterations());
  state.counters["enclosures"] = zoo.cage_array.size();
}
BENCHMARK(BM_KeeperFeedChoiceOver40Enclosures)->Unit(benchmark::kMicrosecond);

}  // namespace
