// The land grid is rebuilt every drawn frame: over the largest free map,
// from the default camera, the visible 25 x 25 blocks are made and dropped.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/dyn_array.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/flow/firm_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

void BM_LandGridFrameOverTheLargestMap(benchmark::State& state) {
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, 250, 250, false);
  if (!zoo->scene) zoo->scene = new Scene;  // the zoo lets go of it
  for (int j = 0; j <= 250; ++j)
    for (int i = 0; i <= 250; ++i) zoo->corner(i, j)->z = static_cast<float>((i * 7 + j * 3) % 40);
  View3D view;
  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, 1023, 767);
  view.set_scene(zoo->scene);
  view.set_projection(4.0f, 8666.0f, 8666.0f);
  CameraState camera;
  camera.focus = {4000.0f, 4000.0f, 0.0f};
  camera.heading = 0.785f;
  camera.pitch = 0.85f;
  camera.distance = 2400.0f;
  camera.lens = 0.75f;
  view.set_camera_state(camera);
  zoo_view = ZooView{};
  zoo_view.view = &view;
  zoo_view.zoo_id = zoo->id;
  std::int64_t blocks = 0;
  for (auto _ : state) {
    std::unique_ptr<DynArray> grid;
    zoo_view.draw_land_grid(grid);
    blocks += grid ? grid->count() : 0;
    zoo_view.remove_land_grid(grid);
  }
  state.counters["blocks"] =
      benchmark::Counter(static_cast<double>(blocks), benchmark::Counter::kAvgIterations);
  zoo_view = ZooView{};
  view.release();
  zoo_array.release_all();
  firm_array.release();
}
BENCHMARK(BM_LandGridFrameOverTheLargestMap)->Unit(benchmark::kMicrosecond);

}  // namespace
