// Planes built, merged and copied per second, and segments tested against
// a grid of triangles.
#include <benchmark/benchmark.h>

#include <cstring>

#include "engine/model/plane.h"
#include "engine/render/matrix_math.h"
#include "engine/render/segment.h"

namespace {

// A flat grid of n x n quads (two triangles each) over `materials` materials.
void build_grid(Plane& p, std::int32_t n, std::int32_t materials) {
  p.create(0, 0, materials, 1);
  const std::int32_t first = p.add_vertices((n + 1) * (n + 1));
  std::uint32_t size = 0;
  std::uint8_t* v = p.get_vertices(&size);
  for (std::int32_t y = 0; y <= n; ++y)
    for (std::int32_t x = 0; x <= n; ++x) {
      const Vector at{float(x), float(y), 0};
      std::memcpy(v + std::size_t(first + y * (n + 1) + x) * size, &at, sizeof at);
    }
  const std::int32_t e = p.add_triangles(2 * n * n);
  for (std::int32_t y = 0; y < n; ++y)
    for (std::int32_t x = 0; x < n; ++x) {
      const auto a = std::uint16_t(y * (n + 1) + x), b = std::uint16_t(a + 1), c = std::uint16_t(a + n + 1),
                 d = std::uint16_t(c + 1);
      const std::int32_t k = e + 2 * (y * n + x), m = (x + y) % materials;
      p.set_triangle(k, m, a, b, c);
      p.set_triangle(k + 1, m, c, b, d);
    }
}

void BM_PlaneBuildAndSort(benchmark::State& state) {
  const auto n = std::int32_t(state.range(0));
  for (auto _ : state) {
    Plane p;
    build_grid(p, n, 4);
    p.sort_triangles_by_material(true);
    benchmark::DoNotOptimize(p.run_ends.data());
  }
  state.SetItemsProcessed(state.iterations() * 2 * n * n);
}
BENCHMARK(BM_PlaneBuildAndSort)->Arg(16)->Arg(64);

// Grass-style merge: a tuft of two materials appended transformed many times
// into one plane, its triangles sorted by material after each copy (sort_each
// 1, as a lone append does) or once at the end (0, as the grass patches do).
void BM_PlaneAppendTransformed(benchmark::State& state) {
  Plane tuft;
  build_grid(tuft, 2, 2);
  tuft.materials[1].side_mode = 2;  // two-sided blades: a material of its own
  const auto copies = std::int32_t(state.range(0));
  const bool sort_each = state.range(1) != 0;
  for (auto _ : state) {
    Plane patch;
    patch.create(0, 0, 0, 1);
    Matrix m = IDENTITY_MATRIX;
    for (std::int32_t i = 0; i < copies; ++i) {
      matrix_set_translation(m, Vector{float(i % 32) * 3, float(i / 32) * 3, 0});
      patch.append_transformed(tuft, m, sort_each);
    }
    if (!sort_each) patch.sort_triangles_by_material(true);
    benchmark::DoNotOptimize(patch.vertex_count);
  }
  state.SetItemsProcessed(state.iterations() * copies);
}
BENCHMARK(BM_PlaneAppendTransformed)
    ->ArgNames({"copies", "sort_each"})
    ->ArgsProduct({{64, 512, 1024}, {1, 0}});

// Batch-style merge: member planes appended with material reuse.
void BM_PlaneAppendPlane(benchmark::State& state) {
  Plane member;
  build_grid(member, 4, 3);
  const auto copies = std::int32_t(state.range(0));
  for (auto _ : state) {
    Plane batch;
    batch.create(0, 0, 0, 1);
    for (std::int32_t i = 0; i < copies; ++i) batch.append_plane(member, false, 2);
    benchmark::DoNotOptimize(batch.vertex_count);
  }
  state.SetItemsProcessed(state.iterations() * copies);
}
BENCHMARK(BM_PlaneAppendPlane)->Arg(64);

// An actor's copy of its model's plane: shared, then made unique.
void BM_PlaneShareAndMakeUnique(benchmark::State& state) {
  Plane model;
  build_grid(model, 32, 4);
  for (auto _ : state) {
    Plane copy;
    copy.clone_from(model, true);
    copy.make_unique();
    benchmark::DoNotOptimize(copy.vertex_count);
  }
}
BENCHMARK(BM_PlaneShareAndMakeUnique);

// Picking: a segment down through a grid, hitting one triangle of many.
void BM_PlaneIntersectRay(benchmark::State& state) {
  const auto n = std::int32_t(state.range(0));
  Plane grid;
  build_grid(grid, n, 1);
  grid.materials[0].side_mode = 2;
  const Segment down{{n * 0.5f + 0.25f, n * 0.5f + 0.25f, 10}, {n * 0.5f + 0.25f, n * 0.5f + 0.25f, -10}};
  for (auto _ : state) {
    float t = 0;
    benchmark::DoNotOptimize(grid.intersect_ray(t, down));
  }
  state.SetItemsProcessed(state.iterations() * 2 * n * n);
}
BENCHMARK(BM_PlaneIntersectRay)->Arg(16)->Arg(64);

}  // namespace
