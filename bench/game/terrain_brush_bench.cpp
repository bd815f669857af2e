// The terrain modes apply a brush every frame while the button is held, so
// one application must stay far below a frame's time even at the largest
// brush sizes.
#include <benchmark/benchmark.h>

#include "game/zoo/zoo.h"

namespace {

void bumpy(Zoo& zoo) {
  for (int j = 0; j <= zoo.height; ++j)
    for (int i = 0; i <= zoo.width; ++i) zoo.corner(i, j)->z = static_cast<float>((i * 7 + j * 13) % 23);
}

void BM_RaiseTerrainCircle(benchmark::State& state) {
  Zoo zoo;
  zoo.init(nullptr, 1, 200, 200);
  const float radius = static_cast<float>(state.range(0)) * 32.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zoo.raise_terrain_circle(3200.0f, 3200.0f, radius, 1.0f, 64.0f, true));
    zoo.raise_terrain_circle(3200.0f, 3200.0f, radius, -1.0f, 64.0f, true);
  }
}
BENCHMARK(BM_RaiseTerrainCircle)->Arg(4)->Arg(16)->Arg(40);

void BM_SmoothZInCircle(benchmark::State& state) {
  Zoo zoo;
  zoo.init(nullptr, 1, 200, 200);
  bumpy(zoo);
  const float radius = static_cast<float>(state.range(0)) * 32.0f;
  for (auto _ : state) benchmark::DoNotOptimize(zoo.smooth_z_in_circle(3200.0f, 3200.0f, radius, 0.5f));
}
BENCHMARK(BM_SmoothZInCircle)->Arg(4)->Arg(16)->Arg(40);

void BM_PaintTerrainRect(benchmark::State& state) {
  Zoo zoo;
  zoo.init(nullptr, 1, 200, 200);
  std::int16_t painted = 0;
  std::int16_t type = 2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zoo.paint_terrain_rect(painted, 50, 50, 89, 89, type, 0, false, 0));
    type = static_cast<std::int16_t>(5 - type);  // 2, 3, 2, ...
  }
}
BENCHMARK(BM_PaintTerrainRect);

}  // namespace
