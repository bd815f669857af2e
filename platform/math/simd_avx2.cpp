// The vector kernels eight lanes wide. This file alone is compiled for AVX2
// and FMA (platform/CMakeLists.txt); it runs only where the processor has them.
#if defined(__x86_64__)
#include <immintrin.h>

#include "platform/math/simd_kernels.h"

namespace platform::simd {
namespace {

// Each 256-bit vector holds lanes 0-3 in its lower half and 4-7 in its upper
// half; the in-half shuffles of AVX then work as the SSE ones do per half.
struct Lanes8 {
  using V = __m256;
  static constexpr int N = 8;

  static V zero() { return _mm256_setzero_ps(); }
  static V set1(float f) { return _mm256_set1_ps(f); }
  static V add(V a, V b) { return _mm256_add_ps(a, b); }
  static V mul(V a, V b) { return _mm256_mul_ps(a, b); }
  static V mul_add(V a, V b, V c) { return _mm256_fmadd_ps(a, b, c); }
  static V unpack_lo(V a, V b) { return _mm256_unpacklo_ps(a, b); }
  static V unpack_hi(V a, V b) { return _mm256_unpackhi_ps(a, b); }
  static V low_pairs(V a, V b) { return _mm256_shuffle_ps(a, b, _MM_SHUFFLE(1, 0, 1, 0)); }
  static V high_pairs(V a, V b) { return _mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 2, 3, 2)); }
  template <int D, int C, int B, int A>
  static V shuffle(V a, V b) {
    return _mm256_shuffle_ps(a, b, _MM_SHUFFLE(D, C, B, A));
  }

  static V halves(const float* low, const float* high) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
  }
  static void store3(float* f, __m128 r) {
    _mm_storel_pi(reinterpret_cast<__m64*>(f), r);
    _mm_store_ss(f + 2, _mm_movehl_ps(r, r));
  }
  static V load_row(const float* const* at, int j, int offset) {
    return halves(at[j] + offset, at[j + 4] + offset);
  }
  static void store_row3(V r, std::byte* const* at, int j) {
    store3(reinterpret_cast<float*>(at[j]), _mm256_castps256_ps128(r));
    store3(reinterpret_cast<float*>(at[j + 4]), _mm256_extractf128_ps(r, 1));
  }
  // Points 0-3 in the lower halves, 4-7 (12 floats on) in the upper ones.
  static void load_points(const float* f, V* a, V* b, V* c) {
    *a = halves(f, f + 12);
    *b = halves(f + 4, f + 16);
    *c = halves(f + 8, f + 20);
  }
  static void store_points(float* f, V a, V b, V c) {
    _mm256_storeu2_m128(f + 12, f, a);
    _mm256_storeu2_m128(f + 16, f + 4, b);
    _mm256_storeu2_m128(f + 20, f + 8, c);
  }
};

}  // namespace
}  // namespace platform::simd

#include "platform/math/simd_batch_kernels.h"

namespace platform::simd {

namespace {

// One vertex at a time, its position in the lower half of a vector and its
// normal in the upper one: an influence (offset, normal, weight) is one load
// spread by permutes and each bone row one broadcast load, so nothing is
// gathered lane by lane. Per lane the sums run in the order of the
// eight-vertex kernels: ((x * m0 + y * m1) + z * m2) + m3, then w * that.
struct InfluenceSpread {
  __m256i x, y, z, w;
};

// Record influences are (bone, offset, normal, weight); packed ones (offset,
// weight, normal, bone). Made inside the kernels: a constant of this file
// would run AVX2 code at start-up, on every processor.
InfluenceSpread record_spread() {
  return {_mm256_setr_epi32(1, 1, 1, 1, 4, 4, 4, 4), _mm256_setr_epi32(2, 2, 2, 2, 5, 5, 5, 5),
          _mm256_setr_epi32(3, 3, 3, 3, 6, 6, 6, 6), _mm256_set1_epi32(7)};
}

InfluenceSpread packed_spread() {
  return {_mm256_setr_epi32(0, 0, 0, 0, 4, 4, 4, 4), _mm256_setr_epi32(1, 1, 1, 1, 5, 5, 5, 5),
          _mm256_setr_epi32(2, 2, 2, 2, 6, 6, 6, 6), _mm256_set1_epi32(3)};
}

__m256 add_influence(__m256 sum, __m256 influence, const float* m, const InfluenceSpread& spread) {
  const auto row = [m](int r) { return _mm256_broadcast_ps(reinterpret_cast<const __m128*>(m + 4 * r)); };
  __m256 t = _mm256_mul_ps(_mm256_permutevar8x32_ps(influence, spread.x), row(0));
  t = _mm256_fmadd_ps(_mm256_permutevar8x32_ps(influence, spread.y), row(1), t);
  t = _mm256_fmadd_ps(_mm256_permutevar8x32_ps(influence, spread.z), row(2), t);
  // The translation moves the position only.
  t = _mm256_add_ps(t, _mm256_blend_ps(row(3), _mm256_setzero_ps(), 0xF0));
  return _mm256_fmadd_ps(_mm256_permutevar8x32_ps(influence, spread.w), t, sum);
}

void store_vertex(__m256 sum, std::byte* position, std::byte* normal) {
  Lanes8::store3(reinterpret_cast<float*>(position), _mm256_castps256_ps128(sum));
  Lanes8::store3(reinterpret_cast<float*>(normal), _mm256_extractf128_ps(sum, 1));
}

}  // namespace

void skin_deform_avx2(const SkinDeformJob& job) {
  const InfluenceSpread spread = record_spread();
  const std::uint32_t bone_count = job.bone_count;
  for (std::int32_t i = 0; i < job.vertex_count; ++i) {
    const auto& sv =
        *reinterpret_cast<const SkinVertex*>(job.skin_vertices + std::size_t(i) * job.skin_vertex_stride);
    const std::int32_t n =
        sv.count < 0 ? 0 : (sv.count > SkinVertex::MAX_INFLUENCES ? SkinVertex::MAX_INFLUENCES : sv.count);
    __m256 sum = _mm256_setzero_ps();
    for (std::int32_t k = 0; k < n; ++k) {
      const SkinInfluence& in = sv.influences[k];
      if (in.bone < 0 || std::uint32_t(in.bone) >= bone_count) continue;
      const auto* m =
          reinterpret_cast<const float*>(job.bone_matrices + std::size_t(in.bone) * job.bone_matrix_stride);
      sum = add_influence(sum, _mm256_loadu_ps(reinterpret_cast<const float*>(&in)), m, spread);
    }
    store_vertex(sum, job.positions + std::size_t(i) * job.position_stride,
                 job.normals + std::size_t(i) * job.normal_stride);
  }
  // Code compiled without AVX that runs next pays for dirty upper halves.
  _mm256_zeroupper();
}

void skin_deform_packed_avx2(const PackedSkinJob& job) {
  const InfluenceSpread spread = packed_spread();
  const std::uint32_t bone_count = job.bone_count;
  const std::byte* bones = job.bone_matrices;
  const std::size_t bone_stride = job.bone_matrix_stride;
  std::byte* position = job.positions;
  std::byte* normal = job.normals;
  const PackedInfluence* in = job.influences;
  for (std::int32_t i = 0; i < job.vertex_count; ++i) {
    __m256 sum = _mm256_setzero_ps();
    for (const PackedInfluence* end = in + job.counts[i]; in != end; ++in) {
      if (in->bone >= bone_count) continue;
      const auto* m = reinterpret_cast<const float*>(bones + std::size_t(in->bone) * bone_stride);
      sum = add_influence(sum, _mm256_load_ps(in->offset), m, spread);
    }
    store_vertex(sum, position, normal);
    position += job.position_stride;
    normal += job.normal_stride;
  }
  _mm256_zeroupper();
}

void point_transform_avx2(Vector* out, const Vector* in, std::int32_t count, const Matrix& m) {
  point_transform_lanes<Lanes8>(out, in, count, m);
  _mm256_zeroupper();
}

}  // namespace platform::simd
#endif
