#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/transform.h"
#include "platform/math/matrix_ops.h"
#include "platform/math/packed_skin.h"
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
// out as a skinned plane's transforms are. With runs 1 each vertex hangs on
// other bones than its neighbours; with runs 32, runs of 32 neighbours share
// their bones, as the parts of a model's body do.
struct SkinBody {
  static constexpr std::int32_t BONES = 40;
  struct Vertex {
    Vector position, normal;
    std::uint32_t color;
    float u, v;
  };

  SkinBody(std::int32_t vertices, int influences, std::int32_t run)
      : bones(BONES), skin(std::size_t(vertices)), out(std::size_t(vertices)) {
    for (Transform& b : bones) b.world = sample_matrix();
    for (std::int32_t i = 0; i < vertices; ++i) {
      skin[i].init();
      for (int k = 0; k < influences; ++k) {
        skin[i].add_bone((i / run + k * 7) % BONES, Vector{1, 2, 3}, Vector{0, 0, 1}, 1.0f, BONES);
      }
      skin[i].normalize();
    }
  }

  void deform(SimdLevel level) {
    skin_deform(level, static_cast<std::int32_t>(skin.size()), &out[0].position, sizeof(Vertex),
                &out[0].normal, sizeof(Vertex), skin.data(), sizeof(SkinVertex), &bones[0].world,
                sizeof(Transform), BONES);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }

  std::vector<Transform> bones;
  std::vector<SkinVertex> skin;
  std::vector<Vertex> out;
};

// Per instruction level (0 scalar, 1 SSE, 2 AVX2), the rows of one influence
// count and body size side by side.
void BM_SkinDeform(benchmark::State& state) {
  const auto vertices = static_cast<std::int32_t>(state.range(0));
  const int influences = static_cast<int>(state.range(1));
  const auto level = static_cast<SimdLevel>(state.range(2));
  const auto run = static_cast<std::int32_t>(state.range(3));
  if (!simd_level_supported(level)) return state.SkipWithError("not on this processor");
  SkinBody body(vertices, influences, run);
  for (auto _ : state) body.deform(level);
  state.SetItemsProcessed(state.iterations() * vertices);
}
BENCHMARK(BM_SkinDeform)
    ->ArgNames({"vertices", "influences", "level", "runs"})
    ->ArgsProduct({{2000, 20000}, {1, 2, 4}, {0, 1, 2}, {1, 32}});

// The same bodies deformed from their packed copy (what SoftwareSkin::deform
// uses): a count byte and only the influences in use, 32 bytes each.
void BM_SkinDeformPacked(benchmark::State& state) {
  const auto vertices = static_cast<std::int32_t>(state.range(0));
  const int influences = static_cast<int>(state.range(1));
  const auto level = static_cast<SimdLevel>(state.range(2));
  const auto run = static_cast<std::int32_t>(state.range(3));
  if (!simd_level_supported(level)) return state.SkipWithError("not on this processor");
  SkinBody body(vertices, influences, run);
  PackedSkin packed;
  packed.pack(body.skin.data(), vertices);
  for (auto _ : state) {
    packed.deform(level, vertices, &body.out[0].position, sizeof(SkinBody::Vertex), &body.out[0].normal,
                  sizeof(SkinBody::Vertex), &body.bones[0].world, sizeof(Transform), SkinBody::BONES);
    benchmark::DoNotOptimize(body.out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * vertices);
}
BENCHMARK(BM_SkinDeformPacked)
    ->ArgNames({"vertices", "influences", "level", "runs"})
    ->ArgsProduct({{2000, 20000}, {1, 2, 4}, {0, 1, 2}, {1}});

// Scalar skinning timed right after an untimed AVX2 call in the same thread:
// an AVX2 kernel that left the upper vector halves dirty slows the float code
// after it, so this row must match level 0 of BM_SkinDeform.
void BM_SkinDeformScalarAfterAvx2(benchmark::State& state) {
  if (!simd_level_supported(SimdLevel::avx2)) return state.SkipWithError("not on this processor");
  SkinBody body(2000, 2, 1);
  for (auto _ : state) {
    state.PauseTiming();
    body.deform(SimdLevel::avx2);
    state.ResumeTiming();
    body.deform(SimdLevel::scalar);
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_SkinDeformScalarAfterAvx2);

}  // namespace
