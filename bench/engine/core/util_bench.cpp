/*
 * Times three utility calls one at a time: a bounded random draw from a fixed seed, one step of a
 * spiral and the formatting of an integer.
 */
#include <benchmark/benchmark.h>

#include "engine/core/util.h"

static void BM_UtilRandom(benchmark::State& state) {
  Util u;
  u.set_seed(1);
  for (auto _ : state) benchmark::DoNotOptimize(u.random(1000));
}
BENCHMARK(BM_UtilRandom);

static void BM_UtilSpiralOffset(benchmark::State& state) {
  std::int32_t k = 0, dx = 0, dy = 0;
  for (auto _ : state) {
    // The index cycles through 1 to 900 and is never 0.
    Util::spiral_offset(k++ % 900 + 1, 100, 100, dx, dy);
    benchmark::DoNotOptimize(dx + dy);
  }
}
BENCHMARK(BM_UtilSpiralOffset);

static void BM_UtilFormatInt(benchmark::State& state) {
  std::int32_t v = -1234567;
  for (auto _ : state) benchmark::DoNotOptimize(Util::format_int(v++, 2));
}
BENCHMARK(BM_UtilFormatInt);
