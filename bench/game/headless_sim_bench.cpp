// The whole zoo's tick, headless: ticks per second on one core for the
// 250 x 250 zoo of 40 exhibits, 500 animals, 5,000 visitors and 150 staff
// (tests/support/headless_sim.h), and the golden trace run of the small zoo,
// which must end in the committed checksum in an optimised build too.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/support/perf_control.h"
#include "game/units/blocked_way_memory.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/path_finder.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"

namespace {

constexpr int WARM_UP_TICKS = 300;  // past the first plans and walks

void BM_HeadlessBigZooTick(benchmark::State& state) {
  HeadlessSim sim;
  sim.start(HEADLESS_BENCH_ZOO, GOLDEN_TRACE_SEED);
  sim.set_tracing(false);
  sim.run(WARM_UP_TICKS);
  const std::int64_t remembered = path_finder.remembered_answers(), known = blocked_way_answers();
  perf_sampling_on();
  for (auto _ : state) sim.tick();
  // Work the tick was spared: failed searches and waiting walkers' tests answered from memory.
  const auto per_tick = [&state](std::int64_t n) {
    const auto ticks = std::max<benchmark::IterationCount>(state.iterations(), 1);
    return benchmark::Counter(static_cast<double>(n) / static_cast<double>(ticks));
  };
  state.counters["remembered_failures"] = per_tick(path_finder.remembered_answers() - remembered);
  state.counters["known_blocked_ways"] = per_tick(blocked_way_answers() - known);
  state.counters["ticks_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
  // What the crowd was doing at the end: how much walking the tick paid for.
  int walking = 0, waiting = 0, idling = 0;
  for (std::int32_t id = 1; id <= unit_array.size(); ++id)
    if (const Unit* u = unit_array.get(id)) {
      walking += u->action.code == ACTION_WALK;
      waiting += u->action.code == ACTION_WAIT;
      idling += u->task.code == UNIT_TASK_IDLE;
    }
  state.counters["walking"] = walking;
  state.counters["waiting"] = waiting;
  state.counters["idling"] = idling;
  state.counters["animals"] = sim.placed_animals;
  state.counters["people"] = sim.placed_people;
}
BENCHMARK(BM_HeadlessBigZooTick)->Unit(benchmark::kMicrosecond)->MinTime(5.0);
// The same over a fixed count of ticks: the timed run above goes further
// into the zoo's day the faster each tick is, and the crowd changes as the
// day goes on, so two versions compare alike only over the same ticks.
BENCHMARK(BM_HeadlessBigZooTick)->Name("BM_HeadlessBigZooTick/ticks:3000")->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_HeadlessGoldenTrace(benchmark::State& state) {
  HeadlessSim sim;
  GoldenTrace golden;
  const bool have_golden = read_golden_trace(golden);
  std::uint64_t sum = 0;
  for (auto _ : state) {
    sim.start(HEADLESS_SMALL_ZOO, GOLDEN_TRACE_SEED);
    sim.run(GOLDEN_TRACE_TICKS);
    sum = sim.checksum();
  }
  if (!have_golden) {
    state.SkipWithError("no golden trace file");
  } else if (checksum_text(sum) != golden.checksum) {
    static std::string message;
    message = "checksum " + checksum_text(sum) + ", golden " + golden.checksum + "; " +
              first_trace_difference(golden, sim.trace());
    state.SkipWithError(message.c_str());
  }
  state.counters["ticks_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * GOLDEN_TRACE_TICKS, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessGoldenTrace)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
