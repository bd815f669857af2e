// The big headless zoo's resident memory (250 x 250, 40 exhibits, 500
// animals, 5,000 visitors, 150 staff; tests/support/headless_sim.h): the
// process with the game's tables loaded, then with the zoo started and run
// past its first plans and walks. The goal is under 400 MB for the whole
// process. Run it alone: what earlier benchmarks left behind counts too.
#include <benchmark/benchmark.h>

#include "bench/support/resident_memory.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"

namespace {

constexpr int BIG_ZOO_MEMORY_TICKS = 300;  // as the tick benchmark's warm-up

void BM_BigZooResidentMemory(benchmark::State& state) {
  ResidentMemory tables, zoo;
  for (auto _ : state) {
    HeadlessSim sim;
    tables = resident_memory();
    sim.start(HEADLESS_BENCH_ZOO, GOLDEN_TRACE_SEED);
    sim.set_tracing(false);
    sim.run(BIG_ZOO_MEMORY_TICKS);
    zoo = resident_memory();
  }
  state.counters["tables_MB"] = tables.now_mb;  // the data tree loaded, no zoo yet
  state.counters["resident_MB"] = zoo.now_mb;   // the running big zoo
  state.counters["peak_MB"] = zoo.peak_mb;
}
BENCHMARK(BM_BigZooResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
