// The vector kernels four lanes wide, on the SSE that every x86-64 processor has.
#if defined(__x86_64__)
#include <immintrin.h>

#include "platform/math/simd_kernels.h"

namespace platform::simd {
namespace {

// The four-float lane type that the shared kernel templates are instantiated with.
struct Lanes4 {
  using V = __m128;
  static constexpr int N = 4;

  static V zero() { return _mm_setzero_ps(); }
  static V set1(float f) { return _mm_set1_ps(f); }
  static V add(V a, V b) { return _mm_add_ps(a, b); }
  static V mul(V a, V b) { return _mm_mul_ps(a, b); }
  // Rounds twice, after the product and after the sum, so last bits can differ from a fused
  // multiply-add.
  static V mul_add(V a, V b, V c) { return _mm_add_ps(_mm_mul_ps(a, b), c); }
  static V unpack_lo(V a, V b) { return _mm_unpacklo_ps(a, b); }
  static V unpack_hi(V a, V b) { return _mm_unpackhi_ps(a, b); }
  static V low_pairs(V a, V b) { return _mm_movelh_ps(a, b); }
  // The operands are swapped because movehl puts the upper half of its second operand first: the
  // result is a2 a3 b2 b3.
  static V high_pairs(V a, V b) { return _mm_movehl_ps(b, a); }
  template <int D, int C, int B, int A>
  static V shuffle(V a, V b) {
    // Lanes 0 and 1 come from a (indices A, B), lanes 2 and 3 from b (C, D): shuffle<2, 1, 3,
    // 2>(b, c) gives b2 b3 c1 c2.
    return _mm_shuffle_ps(a, b, _MM_SHUFFLE(D, C, B, A));
  }

  static V load_row(const float* const* at, int j, int offset) { return _mm_loadu_ps(at[j] + offset); }
  // Writes exactly 12 bytes, 8 and then 4, so data following x, y, z in an interleaved vertex
  // stays untouched.
  static void store_row3(V r, std::byte* const* at, int j) {
    _mm_storel_pi(reinterpret_cast<__m64*>(at[j]), r);
    _mm_store_ss(reinterpret_cast<float*>(at[j] + 8), _mm_movehl_ps(r, r));
  }
  static void load_points(const float* f, V* a, V* b, V* c) {
    *a = _mm_loadu_ps(f);
    *b = _mm_loadu_ps(f + 4);
    *c = _mm_loadu_ps(f + 8);
  }
  static void store_points(float* f, V a, V b, V c) {
    _mm_storeu_ps(f, a);
    _mm_storeu_ps(f + 4, b);
    _mm_storeu_ps(f + 8, c);
  }
};

}  // namespace
}  // namespace platform::simd

#include "platform/math/simd_batch_kernels.h"

namespace platform::simd {

// Ten vertices run as two batches of four, and the last two go through skin_deform_scalar.
void skin_deform_sse(const SkinDeformJob& job) { skin_deform_lanes<Lanes4>(job); }

// One vertex at a time from packed influences, position and normal in a
// vector each, summed in the order of the four-vertex kernel.
void skin_deform_packed_sse(const PackedSkinJob& job) {
  // Runs on through all vertices without a reset: counts 2, 0, 3 start their vertices at
  // influences 0, 2 and 2.
  const PackedInfluence* in = job.influences;
  for (std::int32_t i = 0; i < job.vertex_count; ++i) {
    __m128 p = _mm_setzero_ps(), n = _mm_setzero_ps();
    for (const PackedInfluence* end = in + job.counts[i]; in != end; ++in) {
      // The unsigned compare also skips negative bones: -1 is stored as 4294967295.
      if (in->bone >= job.bone_count) continue;
      const auto* m =
          reinterpret_cast<const float*>(job.bone_matrices + std::size_t(in->bone) * job.bone_matrix_stride);
      // Aligned loads, so the array must keep the alignment of PackedInfluence. The fourth lane of
      // offset is the weight, that of normal the bone bits, which must stay out of the sums.
      const __m128 offset = _mm_load_ps(in->offset), normal = _mm_load_ps(in->normal);
      const __m128 r0 = _mm_loadu_ps(m), r1 = _mm_loadu_ps(m + 4), r2 = _mm_loadu_ps(m + 8),
                   r3 = _mm_loadu_ps(m + 12);
      // The masks 0x00, 0x55, 0xAA and 0xFF copy lane 0, 1, 2 or 3 into all four lanes.
      __m128 t = _mm_mul_ps(_mm_shuffle_ps(offset, offset, 0x00), r0);
      t = _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(offset, offset, 0x55), r1), t);
      t = _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(offset, offset, 0xAA), r2), t);
      t = _mm_add_ps(t, r3);
      const __m128 w = _mm_shuffle_ps(offset, offset, 0xFF);
      p = _mm_add_ps(_mm_mul_ps(w, t), p);
      // Row r3, the translation, is left out because a normal is a direction.
      __m128 u = _mm_mul_ps(_mm_shuffle_ps(normal, normal, 0x00), r0);
      u = _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(normal, normal, 0x55), r1), u);
      u = _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(normal, normal, 0xAA), r2), u);
      n = _mm_add_ps(_mm_mul_ps(w, u), n);
    }
    std::byte* const positions[1] = {job.positions + std::size_t(i) * job.position_stride};
    std::byte* const normals[1] = {job.normals + std::size_t(i) * job.normal_stride};
    Lanes4::store_row3(p, positions, 0);
    Lanes4::store_row3(n, normals, 0);
  }
}

// Works in place, since each batch loads its four points before storing them.
void point_transform_sse(Vector* out, const Vector* in, std::int32_t count, const Matrix& m) {
  point_transform_lanes<Lanes4>(out, in, count, m);
}

}  // namespace platform::simd
#endif
