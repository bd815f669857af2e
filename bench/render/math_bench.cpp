#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/transform.h"
#include "platform/math/matrix_ops.h"
#include "platform/math/rotation.h"
#include "platform/math/skin_deform.h"
#include "platform/math/vector_ops.h"

using namespace platform;

namespace {

Matrix sample_matrix() {
  Matrix m;
  matrix_rotation_axis(m, Vector{1, 2, 3}, 0.7f);
  m(3, 0) = 4, m(3, 1) = -5, m(3, 2) = 6;
  return m;
}

void BM_MatrixMultiply(benchmark::State& state) {
  Matrix a = sample_matrix(), out;
  const Matrix b = sample_matrix();
  for (auto _ : state) {
    matrix_multiply(out, a, b);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MatrixMultiply);

void BM_PointTransform(benchmark::State& state) {
  std::vector<Vector> points(1024, Vector{1, 2, 3});
  const Matrix m = sample_matrix();
  for (auto _ : state) {
    for (Vector& p : points) point_transform(p, m);
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_PointTransform);

// The same points as one batch, per instruction level: 0 scalar, 1 SSE, 2 AVX2.
void BM_PointTransformBatch(benchmark::State& state) {
  const auto level = static_cast<SimdLevel>(state.range(0));
  if (!simd_level_supported(level)) return state.SkipWithError("not on this processor");
  std::vector<Vector> points(1024, Vector{1, 2, 3});
  const Matrix m = sample_matrix();
  for (auto _ : state) {
    point_transform(level, points.data(), points.data(), static_cast<std::int32_t>(points.size()), m);
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_PointTransformBatch)->ArgName("level")->DenseRange(0, 2);

// A body of vertices with `influences` bones each, posed by 40 bone nodes laid
// out as a skinned plane's transforms are, per instruction level (0 scalar,
// 1 SSE, 2 AVX2): the rows of one influence count side by side. With runs 1
// each vertex hangs on other bones than its neighbours; with runs 32, runs of
// 32 neighbours share their bones, as the parts of a model's body do.
void BM_SkinDeform(benchmark::State& state) {
  constexpr std::int32_t VERTICES = 2000, BONES = 40;
  const int influences = static_cast<int>(state.range(0));
  const auto level = static_cast<SimdLevel>(state.range(1));
  const auto run = static_cast<std::int32_t>(state.range(2));
  if (!simd_level_supported(level)) return state.SkipWithError("not on this processor");
  std::vector<Transform> bones(BONES);
  for (Transform& b : bones) b.world = sample_matrix();
  std::vector<SkinVertex> skin(VERTICES);
  for (std::int32_t i = 0; i < VERTICES; ++i) {
    skin[i].init();
    for (int k = 0; k < influences; ++k) {
      skin[i].add_bone((i / run + k * 7) % BONES, Vector{1, 2, 3}, Vector{0, 0, 1}, 1.0f, BONES);
    }
    skin[i].normalize();
  }
  struct Vertex {
    Vector position, normal;
    std::uint32_t color;
    float u, v;
  };
  std::vector<Vertex> vertices(VERTICES);
  for (auto _ : state) {
    skin_deform(level, VERTICES, &vertices[0].position, sizeof(Vertex), &vertices[0].normal, sizeof(Vertex),
                skin.data(), sizeof(SkinVertex), &bones[0].world, sizeof(Transform), BONES);
    benchmark::DoNotOptimize(vertices.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * VERTICES);
}
BENCHMARK(BM_SkinDeform)
    ->ArgNames({"influences", "level", "runs"})
    ->ArgsProduct({{1, 4}, {0, 1, 2}, {1, 32}});

}  // namespace
