// Skinned vertices per second on the processor path: a body of 2000
// vertices, two influences each, posed by 40 bones.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/model/plane.h"
#include "engine/render/software_skin.h"

namespace {

void BM_SoftwareSkinDeform(benchmark::State& state) {
  const auto vertices = static_cast<std::int32_t>(state.range(0));
  constexpr std::int32_t BONES = 40;
  Plane plane{1, false};  // static: 20000 vertices exceed the dynamic buffers
  plane.create(vertices, 0, 0, BONES);
  SoftwareSkin skin;
  skin.add_vertices(vertices);
  for (std::int32_t i = 0; i < vertices; ++i) {
    const float a = static_cast<float>(i) * 0.01f;
    // Two neighbouring bones with weights 0.7 and 0.3; the modulo wraps the second, so vertex 39
    // hangs on bones 39 and 0. normalize comes after both influences are added.
    skin.add_bone(i, i % BONES, {std::cos(a), std::sin(a), 0.5f}, {0, 0, 1}, 0.7f, BONES);
    skin.add_bone(i, (i + 1) % BONES, {std::sin(a), 0.25f, std::cos(a)}, {0, 1, 0}, 0.3f, BONES);
    skin.normalize(i);
  }
  float angle = 0;
  for (auto _ : state) {
    // The angle moves on in every iteration, so no pose repeats the one before. Posing the bones
    // is part of the measured time.
    angle += 0.01f;
    for (std::int32_t b = 0; b < BONES; ++b) {
      Transform& bone = *plane.get_bone(b);
      // A rotation in the first two axes, offset by the bone's index; the sine must be stored
      // before its negative is read back. invalidate follows the last write to local.
      bone.local(0, 0) = bone.local(1, 1) = std::cos(angle + static_cast<float>(b));
      bone.local(0, 1) = std::sin(angle + static_cast<float>(b));
      bone.local(1, 0) = -bone.local(0, 1);
      bone.invalidate();
    }
    skin.deform(plane);
    benchmark::DoNotOptimize(plane.vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * vertices);
}
BENCHMARK(BM_SoftwareSkinDeform)->Arg(2000)->Arg(20000);

}  // namespace
