// A mode's overlay for one frame: the footprint grid of a large exhibit
// design (every inner edge of 40 x 40 cells, 3280 lines) and a brush disc,
// drawn into the emptied overlay plane of a 100 x 100 zoo.
#include <benchmark/benchmark.h>

#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "game/flow/firm_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

void BM_OverlayFootprintGrid(benchmark::State& state) {
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, 100, 100, false);
  Scene scene;
  View3D view;
  view.set_scene(&scene);
  zoo_view = ZooView{};
  zoo_view.view = &view;
  zoo_view.zoo_id = zoo->id;
  for (auto _ : state) {
    if (Plane* plane = scene.terrain_plane()) plane->clear();
    benchmark::DoNotOptimize(zoo_view.draw_area_outline(30, 30, 69, 69, Color{0, 255, 0, 255}, true));
    benchmark::DoNotOptimize(zoo_view.draw_ground_disc(1600.0f, 1600.0f, 160.0f, Color{255, 0, 0, 160}));
  }
  state.SetItemsProcessed(state.iterations() * (40 * 41 * 2));
  zoo_view = ZooView{};
  view.set_scene(nullptr);
  zoo_array.release_all();
  firm_array.release();
}
BENCHMARK(BM_OverlayFootprintGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
