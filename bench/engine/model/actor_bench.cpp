// A full zoo's actors per frame on the recording fake with its call log
// off: 500 animals and 2,000 people, skinned on the processor, tested for
// visibility, posed from a walking action and drawn in both passes, with the
// game clock advancing one frame each iteration. The project aims at 10 ms
// per frame outside the rasteriser.
//
// CPU per frame on the shared 8-core machine (load 11-24, so spread is wide):
//   before: 13.7 ms (median of 5); interleaved with the after build, 18 runs
//           each: best 11.3 ms, median 14.2 ms.
//   after (slerp arcs taken once per key pair, pass-2 sort on cached
//   distances, SSE matrix product, actor data prefetched): best 9.2 ms,
//   median 13.6 ms; the arcs and the sort alone took a quiet run from
//   13.7 ms to 11.9 ms.
// What is left is mostly memory: each frame reads and writes every actor's
// bones (about 190 bytes a bone) and skinned vertices, then copies the
// vertices into the dynamic buffer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/model/actor.h"
#include "engine/model/animation_set.h"
#include "engine/model/model.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/camera_state.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/software_skin.h"
#include "engine/render/view3d.h"
#include "platform/gfx/fake/fake_device.h"

namespace {

constexpr std::int32_t BONES = 20;

// A skinned body of a strip of quads along z, each vertex on two bones.
void make_skinned_model(Model& model, std::int32_t quads) {
  auto* plane = new Plane(1, true);
  const std::int32_t vertices = 2 * (quads + 1);
  plane->create(vertices, 2 * quads, 2, BONES);
  auto* skin = new SoftwareSkin;
  skin->add_vertices(vertices);
  for (std::int32_t i = 0; i < vertices; ++i) {
    const std::int32_t bone = (i / 2) * BONES / (quads + 1);
    const Vector offset{float(i % 2) * 4.0f - 2.0f, 0.0f, float(i / 2) * 0.5f};
    skin->add_bone(i, bone, offset, {0, -1, 0}, 0.7f, BONES);
    skin->add_bone(i, (bone + 1) % BONES, offset, {0, -1, 0}, 0.3f, BONES);
    skin->normalize(i);
  }
  for (std::int32_t q = 0; q < quads; ++q) {
    const auto a = std::uint16_t(2 * q);
    plane->set_triangle(2 * q, q % 2, a, std::uint16_t(a + 1), std::uint16_t(a + 2));
    plane->set_triangle(2 * q + 1, q % 2, std::uint16_t(a + 2), std::uint16_t(a + 1), std::uint16_t(a + 3));
  }
  plane->sort_triangles_by_material(true);
  plane->mark_changed(Plane::CHANGED_ALL);
  plane->changed = 0;
  auto* content = new SmoModel;
  content->plane = plane;
  content->skin = skin;
  content->kind = 1;
  content->is_static = 0;
  content->bounds.radius = 20;
  content->loaded = 1;
  model.content = content;
  model.loaded = 1;
}

// WALK: every bone swings about x, keys every 250 ms over one second.
void make_walk(AnimationSet& set) {
  AnimationAction walk;
  std::strcpy(walk.name, "WALK");
  walk.end = 1000;
  set.actions.push_back(walk);
  set.action_count = 1;
  set.track_count = BONES;
  set.tracks.resize(BONES);
  for (std::int32_t b = 0; b < BONES; ++b)
    for (int k = 0; k <= 4; ++k) {
      Matrix m;
      matrix_rotation_x(m, 0.3f * std::sin(float(k + b) * 1.57f));
      m.m[14] = float(b) * 0.5f;
      set.tracks[std::size_t(b)].keys.push_back(AnimationKey::from_matrix(250.0f * float(k), m));
    }
  set.build_action_index();
  set.prepare_arcs();  // as loading does
  set.state = AnimationSet::LOADED;
}

void BM_ZooActorsPosedAndDrawn(benchmark::State& state) {
  auto behaviour = std::make_shared<platform::gfx::FakeBehaviour>();
  behaviour->record_calls = false;  // measure the actors, not the call log
  auto device = std::make_unique<platform::gfx::FakeDevice>(0, platform::gfx::VertexProcessing::Hardware,
                                                            platform::gfx::PresentParams{}, behaviour,
                                                            std::make_shared<std::vector<std::string>>());
  renderer.device = std::move(device);
  renderer.prime_state_cache();
  renderer.create_dynamic_buffers();
  install_model_scene_hooks();
  {
    Model animal, person;
    make_skinned_model(animal, 100);
    make_skinned_model(person, 60);
    AnimationSet walk;
    make_walk(walk);
    Scene scene;
    Sector sector;
    sector.scene = &scene;
    View3D view;
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, 1023, 767);
    CameraState camera;
    camera.focus = Vector{800, 800, 0};
    camera.pitch = 1.2f;
    camera.distance = 2500;
    view.set_camera_state(camera);

    app.game_time_ms = 1000;
    std::vector<std::unique_ptr<Actor>> actors;
    for (int i = 0; i < 2500; ++i) {
      auto a = std::make_unique<Actor>();
      a->model = i < 500 ? &animal : &person;
      a->set_model(false);
      a->kind = Actor::KIND_UNIT;
      a->set_position(float(i % 50) * 32.0f, float(i / 50) * 32.0f, 0);
      a->set_heading(i % 8);
      a->play_action(&walk, "WALK", app.game_time_ms - std::uint32_t(i % 1000), true, false, 0);
      sector.add_actor(a.get());
      actors.push_back(std::move(a));
    }
    std::int64_t drawn = 0;
    for (auto _ : state) {
      app.game_time_ms += 33;
      sector.render(&view, 1);
      sector.render(&view, 2);
      for (const auto& a : actors) drawn += a->visible;
    }
    state.counters["visible"] = benchmark::Counter(double(drawn), benchmark::Counter::kAvgIterations);
    sector.remove_all_actors();
    actors.clear();
    app.game_time_ms = 0;
  }
  renderer.release_dynamic_buffers();
  renderer.device.reset();
}
BENCHMARK(BM_ZooActorsPosedAndDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
