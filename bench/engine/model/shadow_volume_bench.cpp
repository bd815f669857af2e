// One stencil shadow volume of a body-sized closed mesh per iteration: 12
// capsules of 5 segments and 6 rings each (the size of a person's coarsest
// companion, about 700 triangles), lit from the side, its vertices moved a
// little before each build as a posed body's are from frame to frame. The
// big zoo's frame at the highest shadow level builds one for each of about
// 1,600 people and animals in view.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/view3d.h"

namespace {

constexpr int SHAPES = 12, SEGMENTS = 5, RINGS = 6;

// Each shape: rings of SEGMENTS corners around z, closed by a pole at each
// end; wound so that the normal (b - a) x (c - b) points outwards.
void make_body(Plane& p) {
  const int per_shape = SEGMENTS * RINGS + 2;
  const int triangles_per_shape = 2 * SEGMENTS * (RINGS - 1) + 2 * SEGMENTS;
  p.create(SHAPES * per_shape, SHAPES * triangles_per_shape, 1, 0);
  std::uint32_t size = 0;
  std::uint8_t* vertices = p.get_vertices(&size);
  int t = 0;
  for (int s = 0; s < SHAPES; ++s) {
    const int base = s * per_shape;
    const auto put = [&](int i, float x, float y, float z) {
      const float v[3] = {x + 10.0f * float(s % 4), y + 10.0f * float(s / 4), z};
      std::memcpy(vertices + std::size_t(base + i) * size, v, sizeof v);
    };
    for (int r = 0; r < RINGS; ++r)
      for (int k = 0; k < SEGMENTS; ++k) {
        const float a = 6.2831853f * float(k) / SEGMENTS;
        put(r * SEGMENTS + k, 3.0f * std::cos(a), 3.0f * std::sin(a), 4.0f * float(r));
      }
    const int bottom = SEGMENTS * RINGS, top = bottom + 1;
    put(bottom, 0, 0, -2.0f);
    put(top, 0, 0, 4.0f * RINGS + 2.0f);
    const auto tri = [&](int a, int b, int c) {
      p.set_triangle(t++, 0, std::uint16_t(base + a), std::uint16_t(base + b), std::uint16_t(base + c));
    };
    for (int r = 0; r + 1 < RINGS; ++r)
      for (int k = 0; k < SEGMENTS; ++k) {
        const int n = (k + 1) % SEGMENTS;
        tri(r * SEGMENTS + k, r * SEGMENTS + n, (r + 1) * SEGMENTS + n);
        tri(r * SEGMENTS + k, (r + 1) * SEGMENTS + n, (r + 1) * SEGMENTS + k);
      }
    for (int k = 0; k < SEGMENTS; ++k) {
      const int n = (k + 1) % SEGMENTS;
      tri(bottom, n, k);
      tri(top, (RINGS - 1) * SEGMENTS + k, (RINGS - 1) * SEGMENTS + n);
    }
  }
}

void BM_ShadowVolumeOfABodySizedMesh(benchmark::State& state) {
  Plane p;
  make_body(p);
  View3D view;
  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, 99, 99);
  view.update_matrices();
  Light light;
  light.set_type(Light::DIRECTIONAL);
  light.heading = 0.7f;
  light.pitch = 0.6f;
  std::uint32_t size = 0;
  std::uint8_t* vertices = p.get_vertices(&size);
  float step = 0.0f;
  std::uint64_t triangles = 0;
  for (auto _ : state) {
    step += 0.001f;
    for (std::int32_t i = 0; i < p.vertex_count; ++i) {
      float x = 0;
      std::memcpy(&x, vertices + std::size_t(i) * size, 4);
      x += std::sin(step + float(i)) * 0.01f;
      std::memcpy(vertices + std::size_t(i) * size, &x, 4);
    }
    ShadowVolume out;
    Matrix matrix;
    p.build_shadow_volume(view, light, out, matrix);
    triangles += out.triangle_count;
    benchmark::DoNotOptimize(out.indices);
  }
  state.counters["triangles_in"] = double(p.element_count);
  state.counters["triangles_out"] = benchmark::Counter(double(triangles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShadowVolumeOfABodySizedMesh);

}  // namespace
