// Particles advanced, emitted and written into the particle plane per second,
// then the plane drawn through the render-state cache on the recording fake.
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

platform::gfx::FakeAdapter* fake = nullptr;
std::unique_ptr<platform::gfx::Adapter> make_fake() {
  auto a = std::make_unique<platform::gfx::FakeAdapter>();
  fake = a.get();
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

// Per iteration: one frame of a full sequence (the limit alive), updated,
// written into the plane and drawn.
void BM_ParticleFrame(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / "vantarra_particle_bench";
  std::filesystem::create_directories(root);
  platform::set_game_root(root.string());
  platform::set_choice_box_hook(&default_choice);
  platform::set_message_box_hook(&no_box);
  renderer.set_adapter_factory(&make_fake);
  if (!renderer.create_adapter() || !renderer.create_device()) {
    state.SkipWithError("no fake device");
    return;
  }
  util.set_seed(5);
  View3D view;
  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, 639, 479);
  CameraState camera;
  camera.distance = 100;
  view.set_camera_state(camera);
  ParticleEmitter emitter;
  emitter.init();
  emitter.compile(spray(state.range(0)).c_str());
  emitter.attach_mode = ParticleEmitter::ATTACH_WORLD;
  emitter.enable();
  for (int i = 0; i < 30; ++i) emitter.update(0.033f, &view);
  std::int64_t particles = 0;
  for (auto _ : state) {
    app.game_time_ms += 33;
    emitter.update(0.033f, &view);
    emitter.get_plane()->render(view, 2);
    particles += emitter.particle_count();
    fake->last_device->clear_log();
  }
  state.SetItemsProcessed(particles);
  emitter.release();
  view.release();
  renderer.release();
  renderer.set_adapter_factory(nullptr);
  platform::set_choice_box_hook(nullptr);
  platform::set_message_box_hook(nullptr);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_ParticleFrame)->Arg(500)->Arg(4000);

}  // namespace
