// Particles advanced, emitted and written into the particle plane per second,
// then the plane drawn through the render-state cache on the recording fake
// with its call log off.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/effects/particle_emitter.h"
#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/view3d.h"
#include "platform/files/path_resolver.h"
#include "platform/gfx/fake/fake_adapter.h"
#include "platform/window/choice_box.h"
#include "platform/window/message_box.h"

namespace {

std::unique_ptr<platform::gfx::Adapter> make_fake() {
  auto a = std::make_unique<platform::gfx::FakeAdapter>();
  a->behaviour->record_calls = false;  // measure the renderer, not the call log
  return a;
}
int default_choice(const platform::ChoiceBoxRequest& request) { return request.default_choice; }
platform::BoxAnswer no_box(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }

std::string spray(std::int64_t limit) {
  return "ParticleSystem \"Bench\" 1.00 { SourceBlending = 5 DestBlending = 2\n"
         " EventSequence \"'Spray'\" { Lifetime = Random(1.5, 2) EmitRate = 100000\n"
         "  NumParticles = " +
         std::to_string(limit) +
         "\n  SpawnDir = XYZ(Random(-12, 12), Random(-12, 12), Random(30, 38))\n"
         "  Gravity = XYZ(0, 0, -48) FollowCamera = 1\n"
         "  Initial Size = Random(1.5, 2.5) Initial Color = RGBA(200, 220, 255, 180)\n"
         "  Fade So Final ColorAlpha = 0 }\n}\n";
}

// The fake device, an empty root and a view for the particle benchmarks.
struct ParticleScene {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "vantarra_particle_bench";
  View3D view;
  bool ok = false;

  ParticleScene() {
    std::filesystem::create_directories(root);
    platform::set_game_root(root.string());
    platform::set_choice_box_hook(&default_choice);
    platform::set_message_box_hook(&no_box);
    renderer.set_adapter_factory(&make_fake);
    ok = renderer.create_adapter() && renderer.create_device();
    util.set_seed(5);
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, 639, 479);
    CameraState camera;
    camera.distance = 100;
    view.set_camera_state(camera);
  }
  ~ParticleScene() {
    view.release();
    renderer.release();
    renderer.set_adapter_factory(nullptr);
    platform::set_choice_box_hook(nullptr);
    platform::set_message_box_hook(nullptr);
    std::filesystem::remove_all(root);
  }
  void make(ParticleEmitter& emitter, std::int64_t limit) {
    emitter.init();
    emitter.compile(spray(limit).c_str());
    emitter.attach_mode = ParticleEmitter::ATTACH_WORLD;
    emitter.enable();
  }
};

// Per iteration: one frame of a full sequence (the limit alive), updated,
// written into the plane and drawn.
void BM_ParticleFrame(benchmark::State& state) {
  ParticleScene scene;
  if (!scene.ok) return state.SkipWithError("no fake device");
  ParticleEmitter emitter;
  scene.make(emitter, state.range(0));
  for (int i = 0; i < 30; ++i) emitter.update(0.033f, &scene.view);
  std::int64_t particles = 0;
  for (auto _ : state) {
    app.game_time_ms += 33;
    emitter.update(0.033f, &scene.view);
    emitter.get_plane()->render(scene.view, 2);
    particles += emitter.particle_count();
  }
  state.SetItemsProcessed(particles);
  emitter.release();
}
BENCHMARK(BM_ParticleFrame)->Arg(500)->Arg(4000);

// Per iteration: an effect cleared and started again, its first frame
// emitting thousands of particles into the emptied array.
void BM_ParticleRestart(benchmark::State& state) {
  ParticleScene scene;
  if (!scene.ok) return state.SkipWithError("no fake device");
  ParticleEmitter emitter;
  scene.make(emitter, state.range(0));
  std::int64_t particles = 0;
  for (auto _ : state) {
    emitter.clear();
    emitter.start();
    app.game_time_ms += 33;
    emitter.update(0.033f, &scene.view);
    particles += emitter.particle_count();
  }
  state.SetItemsProcessed(particles);
  emitter.release();
}
BENCHMARK(BM_ParticleRestart)->Arg(4000);

}  // namespace
