// One drawn frame of the zoo view, as the application draws it: the objects'
// actors made ready, the scene rendered and the 2-D overlay flushed, on the
// recording fake device with its call log off, so what is measured is the
// processor's work outside any rasteriser. Two zoos: the main menu's, and
// the benchmarks' big headless zoo (500 animals, 5,000 visitors, 150 staff)
// ticking one tick between frames, seen by the opening camera over its
// busiest part. The goal is 10 ms a frame (30 frames a second leave the
// rasteriser the rest); the big zoo also with stencil shadows on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/perf_control.h"
#include "bench/support/resident_memory.h"
#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/model/actor.h"
#include "engine/model/model_particle_resources.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/camera_state.h"
#include "engine/render/display_format.h"
#include "engine/render/main_scene.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "engine/render/surface.h"
#include "engine/render/view3d.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/objects/item.h"
#include "game/units/unit.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "platform/gfx/fake/fake_adapter.h"
#include "platform/gfx/fake/fake_device.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/game_hooks_scope.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"
#include "tests/support/temp_root.h"

namespace {

namespace gfx = platform::gfx;

constexpr int WIDTH = 1024, HEIGHT = 768;

std::unique_ptr<gfx::Adapter> quiet_fake_adapter() {
  auto adapter = std::make_unique<gfx::FakeAdapter>();
  adapter->behaviour->record_calls = false;
  return adapter;
}

// The renderer made as the game makes it (caps, vertex processing, shaders,
// dynamic buffers), on the fake adapter with its call log off: the frame
// takes the same skinning and shader paths as on a real device.
bool start_fake_renderer() {
  renderer.set_adapter_factory(&quiet_fake_adapter);
  if (!renderer.create_adapter() || !renderer.create_device()) {
    renderer.release();
    renderer.set_adapter_factory(nullptr);
    return false;
  }
  display_format.detect(renderer.device.get());
  texture_manager.init();
  // What the engine's start-up sets up besides: the scene draws actors and
  // planes through the model hooks, particles take their models and
  // textures from the model tables, and the 2-D overlay has its batch.
  install_model_scene_hooks();
  install_model_particle_resources();
  view_2d.init();
  return true;
}

void stop_fake_renderer() {
  view_2d.release();
  set_particle_resource_hooks(nullptr);
  set_scene_model_hooks(nullptr);
  texture_manager.release_all();
  display_format.release();
  renderer.device_objects.first = renderer.device_objects.last = nullptr;
  renderer.release();
  renderer.set_adapter_factory(nullptr);
}

// The surfaces the zoo view draws on, over the whole back buffer.
void attach_full_viewport() {
  back_buffer_surface.attach(renderer.back_buffer);
  depth_surface.attach(renderer.depth_surface);
  main_view.set_viewport(&back_buffer_surface, &depth_surface, 0, 0, WIDTH - 1, HEIGHT - 1);
}

void release_main_view() {
  main_view.set_scene(nullptr);
  main_view.release();
  back_buffer_surface.release();
  depth_surface.release();
}

// What reached the device, per frame: a frame that draws nothing would
// measure nothing. Draw calls are the fake device's; actors in view are the
// zoo's units and items whose actors passed this frame's visibility test;
// unit effects are the particle effects (mood icons, splashes) hung on units.
struct FrameTally {
  double draws = 0, units = 0, items = 0, effects = 0;
  int draws_before = 0;
  static int device_draws() { return static_cast<gfx::FakeDevice&>(*renderer.device).draw_count(); }
  void begin() { draws_before = device_draws(); }
  void end(const Zoo* zoo) {
    draws += device_draws() - draws_before;
    if (!zoo) return;
    for (std::int32_t n = zoo->unit_count(); n >= 1; --n)
      if (const Unit* u = zoo->unit(n)) {
        if (u->actor && u->actor->visible) ++units;
        effects += u->effect_count;
      }
    for (const bool list : {true, false})
      for (std::int32_t n = zoo->item_count(list); n >= 1; --n)
        if (const Item* i = zoo->item(n, list); i && i->actor && i->actor->visible) ++items;
  }
  void report(benchmark::State& state) const {
    state.counters["draw_calls"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
    state.counters["units_in_view"] = benchmark::Counter(units, benchmark::Counter::kAvgIterations);
    state.counters["items_in_view"] = benchmark::Counter(items, benchmark::Counter::kAvgIterations);
    state.counters["unit_effects"] = benchmark::Counter(effects, benchmark::Counter::kAvgIterations);
  }
};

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
  if (!start_fake_renderer()) {
    state.SkipWithError("the renderer did not start on the fake adapter");
    config = saved_config;
    return;
  }
  auto hooks = std::make_unique<GameHooksScope>();
  main_view.init();
  resource_sets.load();
  game.init();
  game.load_resources();
  attach_full_viewport();
  game.open_main_menu(false);
  Zoo* zoo = first_zoo();
  if (!zoo) {
    state.SkipWithError("the data tree's main-menu zoo did not load");
  } else {
    zoo_view.set_zoo(zoo->id);
    zoo_view.render();  // the first frame makes every actor
    FrameTally tally;
    for (auto _ : state) {
      app.real_time_ms += 33;
      app.game_time_ms += 33;
      tally.begin();
      zoo_view.render();
      tally.end(zoo);
    }
    tally.report(state);
  }
  game.end_game();
  game.release_resources();
  game.deinit();
  release_main_view();
  resource_sets.release();
  hooks.reset();
  stop_fake_renderer();
  config = saved_config;
}
BENCHMARK(BM_ZooViewFrameOverTheMainMenuZoo)->Unit(benchmark::kMillisecond);

constexpr int BIG_ZOO_WARM_UP_TICKS = 300;  // the crowd spread over the roads
constexpr int BUSY_BLOCK = 24;              // cells a side of the squares counted
// Frames drawn before the measured ones. The warm-up runs with no actors,
// so every visitor's mood icon of those ticks waits for its actor and all
// of them burst at the first frame (about 4,900 at once, for three seconds);
// in play they come a few at a time. Five seconds of play let that pass.
constexpr int BIG_ZOO_VIEW_WARM_UP_FRAMES = 150;

// One tick of the zoo and one frame, as the program runs them.
void next_frame(HeadlessSim& sim) {
  sim.tick();
  app.real_time_ms += HeadlessSim::TICK_MS;
  zoo_view.render();
}

// The centre of the square of the map where most units stand, in world units.
platform::Vector busiest_place(const Zoo& zoo) {
  const int columns = zoo.width / BUSY_BLOCK + 1, rows = zoo.height / BUSY_BLOCK + 1;
  std::vector<int> counts(static_cast<std::size_t>(columns * rows));
  for (std::int32_t n = zoo.unit_count(); n >= 1; --n)
    if (const Unit* u = zoo.unit(n))
      ++counts[static_cast<std::size_t>(u->tile_z / BUSY_BLOCK * columns + u->tile_x / BUSY_BLOCK)];
  const auto best = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  constexpr float CELL = 32.0f;
  return {(float(best % columns) + 0.5f) * BUSY_BLOCK * CELL, (float(best / columns) + 0.5f) * BUSY_BLOCK * CELL, 0};
}

// The big zoo's frames at the given shadow level (the options' default is 0, off).
void big_zoo_frames(benchmark::State& state, std::uint8_t shadow_level) {
  const Config saved_config = config;
  config.set_defaults();
  config.shadow_level = shadow_level;
  if (!start_fake_renderer()) {
    state.SkipWithError("the renderer did not start on the fake adapter");
    config = saved_config;
    return;
  }
  main_view.init();
  {
    HeadlessSim sim;  // the game's hooks and tables, on the fake device
    attach_full_viewport();
    sim.start(HEADLESS_BENCH_ZOO, GOLDEN_TRACE_SEED);
    sim.set_tracing(false);
    sim.run(BIG_ZOO_WARM_UP_TICKS);
    if (Zoo* zoo = sim.zoo(); !zoo || !zoo_view.view) {
      state.SkipWithError("the big zoo did not start");
    } else {
      // The camera a zoo opens with, over its busiest part.
      CameraState camera = *zoo_view.default_camera;
      camera.focus = busiest_place(*zoo);
      zoo_view.view->set_camera_state(camera);
      app.real_time_ms = 1000;
      zoo_view.render();  // the first frame makes every actor
      for (int i = 0; i < BIG_ZOO_VIEW_WARM_UP_FRAMES; ++i) next_frame(sim);
      FrameTally tally;
      perf_sampling_on();
      for (auto _ : state) {
        state.PauseTiming();
        perf_sampling_off();
        sim.tick();  // the zoo moves on between frames, as it does in play
        app.real_time_ms += HeadlessSim::TICK_MS;
        perf_sampling_on();
        state.ResumeTiming();
        tally.begin();
        zoo_view.render();
        state.PauseTiming();
        tally.end(zoo);
        state.ResumeTiming();
      }
      perf_sampling_off();
      tally.report(state);
      state.counters["units"] = zoo->unit_count();
      state.counters["resident_MB"] = resident_memory().now_mb;
    }
  }
  release_main_view();
  stop_fake_renderer();
  config = saved_config;
}
void BM_ZooViewFrameOfTheBigZoo(benchmark::State& state) { big_zoo_frames(state, 0); }
// A fixed count: the set-up (the zoo, its warm-up, the first frame) takes
// seconds and would be repeated for each trial count the library tries.
BENCHMARK(BM_ZooViewFrameOfTheBigZoo)->Unit(benchmark::kMillisecond)->Iterations(100);

// The same frame at the options' highest shadow level: every person and
// animal in view casts the stencil shadow of its posed shadow model.
void BM_ZooViewFrameOfTheBigZooWithShadows(benchmark::State& state) { big_zoo_frames(state, 3); }
BENCHMARK(BM_ZooViewFrameOfTheBigZooWithShadows)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
