// Sampling one action into a 30-bone pose, as every animal and visitor on
// screen does each frame: with and without the blend from a captured pose.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/model/animation_set.h"
#include "engine/model/plane.h"

namespace {

constexpr int BONES = 30;

// Two actions of two seconds, a key every 33 ms on every bone.
void fill(AnimationSet& set) {
  set.track_count = BONES;
  set.action_count = 2;
  set.actions.resize(2);
  set.actions[0] = AnimationAction{"IDLE", 0, 0.0f, 2000.0f, 1};
  set.actions[1] = AnimationAction{"WALK", 0, 2000.0f, 4000.0f, 1};
  set.tracks.resize(BONES);
  for (int b = 0; b < BONES; ++b) {
    for (float t = 0; t <= 4000.0f; t += 33.0f) {
      Matrix m;
      matrix_rotation_axis(m, Vector{1, static_cast<float>(b), 2},
                           std::sin(t * 0.003f + static_cast<float>(b)));
      m(3, 0) = static_cast<float>(b);
      set.tracks[static_cast<std::size_t>(b)].keys.push_back(AnimationKey::from_matrix(t, m));
    }
  }
  set.build_action_index();
  set.state = AnimationSet::LOADED;
}

void BM_SamplePose(benchmark::State& state) {
  AnimationSet set;
  fill(set);
  Plane plane;
  plane.create(0, 0, 0, BONES);
  std::vector<AnimationKey> captured(BONES);
  const bool blend = state.range(0) != 0;
  float time = 0;
  for (auto _ : state) {
    set.sample(plane, 2, time, true, nullptr,
               blend ? std::span<const AnimationKey>(captured) : std::span<const AnimationKey>(), 300.0f);
    time = std::fmod(time + 33.0f, 2000.0f);
    benchmark::DoNotOptimize(plane.get_bone(BONES - 1)->local);
  }
  state.SetItemsProcessed(state.iterations() * BONES);
}
BENCHMARK(BM_SamplePose)->Arg(0)->Arg(1);

}  // namespace
