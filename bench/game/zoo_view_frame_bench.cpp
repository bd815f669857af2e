// One drawn frame of the zoo view over the main-menu zoo, as the application
// draws it: the objects' actors made ready, the scene rendered and the 2-D
// overlay flushed, on the recording fake device with its call log off, so
// what is measured is the processor's work outside any rasteriser. The goal
// is 10 ms a frame (30 frames a second leave the rasteriser the rest).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/render/main_scene.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "engine/render/surface.h"
#include "engine/render/view3d.h"
#include "game/flow/game.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "platform/gfx/fake/fake_device.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/game_hooks_scope.h"
#include "tests/support/temp_root.h"

namespace {

namespace gfx = platform::gfx;

constexpr int WIDTH = 1024, HEIGHT = 768;

void start_fake_renderer() {
  auto behaviour = std::make_shared<gfx::FakeBehaviour>();
  behaviour->record_calls = false;
  gfx::PresentParams params;
  params.back_buffer_width = WIDTH;
  params.back_buffer_height = HEIGHT;
  params.back_buffer_format = gfx::Format::X8R8G8B8;
  renderer.present_params = params;
  renderer.device = std::make_unique<gfx::FakeDevice>(0, gfx::VertexProcessing::Hardware, params, behaviour,
                                                      std::make_shared<std::vector<std::string>>());
  renderer.device->back_buffer(0, &renderer.back_buffer);
  renderer.device->depth_stencil_surface(&renderer.depth_surface);
  renderer.prime_state_cache();
  renderer.create_dynamic_buffers();
  texture_manager.init();
}

void stop_fake_renderer() {
  texture_manager.release_all();
  renderer.release_dynamic_buffers();
  renderer.device_objects.first = renderer.device_objects.last = nullptr;
  renderer.back_buffer.reset();
  renderer.depth_surface.reset();
  renderer.device.reset();
}

Zoo* first_zoo() {
  for (std::int32_t id = 1; id <= zoo_array.size(); ++id)
    if (Zoo* zoo = zoo_array.get(id)) return zoo;
  return nullptr;
}

void BM_ZooViewFrameOverTheMainMenuZoo(benchmark::State& state) {
  TempRoot root;
  const Config saved_config = config;
  config.set_defaults();
  copy_game_data_tree(root.path());
  start_fake_renderer();
  auto hooks = std::make_unique<GameHooksScope>();
  main_view.init();
  resource_sets.load();
  game.init();
  game.load_resources();
  back_buffer_surface.attach(renderer.back_buffer);
  depth_surface.attach(renderer.depth_surface);
  main_view.set_viewport(&back_buffer_surface, &depth_surface, 0, 0, WIDTH - 1, HEIGHT - 1);
  game.open_main_menu(false);
  Zoo* zoo = first_zoo();
  if (!zoo) {
    state.SkipWithError("the data tree's main-menu zoo did not load");
  } else {
    zoo_view.set_zoo(zoo->id);
    zoo_view.render();  // the first frame makes every actor
    double draws = 0, actors = 0;
    for (auto _ : state) {
      app.real_time_ms += 33;
      app.game_time_ms += 33;
      renderer.begin_frame_statistics();
      zoo_view.render();
      draws += renderer.this_frame.draw_calls;
      actors += renderer.this_frame.actors_drawn;
    }
    // What reached the device: a frame that draws nothing would measure nothing.
    state.counters["draw_calls"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
    state.counters["actors_drawn"] = benchmark::Counter(actors, benchmark::Counter::kAvgIterations);
  }
  game.end_game();
  game.release_resources();
  game.deinit();
  main_view.set_scene(nullptr);
  main_view.release();
  back_buffer_surface.release();
  depth_surface.release();
  resource_sets.release();
  hooks.reset();
  stop_fake_renderer();
  config = saved_config;
}
BENCHMARK(BM_ZooViewFrameOverTheMainMenuZoo)->Unit(benchmark::kMillisecond);

}  // namespace
