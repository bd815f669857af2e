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

void skin_deform_avx2(const SkinDeformJob& job) { skin_deform_lanes<Lanes8>(job); }

void point_transform_avx2(Vector* out, const Vector* in, std::int32_t count, const Matrix& m) {
  point_transform_lanes<Lanes8>(out, in, count, m);
}

}  // namespace platform::simd
#endif
