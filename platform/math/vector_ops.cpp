/*
 * Transforms arrays of points by one matrix, passing the whole array to the kernel of the chosen
 * level, or looping over the inline single-point version when no vector level applies.
 */
#include "platform/math/vector_ops.h"

#include "platform/math/simd_kernels.h"

namespace platform {

void point_transform(Vector* out, const Vector* in, std::int32_t count, const Matrix& m) {
  point_transform(best_simd_level(), out, in, count, m);
}

void point_transform(SimdLevel level, Vector* out, const Vector* in, std::int32_t count, const Matrix& m) {
  if (!simd_level_supported(level)) level = SimdLevel::scalar;
  switch (level) {
#if defined(__x86_64__)
    case SimdLevel::avx2:
      return simd::point_transform_avx2(out, in, count, m);
    case SimdLevel::sse:
      return simd::point_transform_sse(out, in, count, m);
#endif
    default:
      // Each result is complete before it is assigned, so out may equal in.
      for (std::int32_t i = 0; i < count; ++i) point_transform(out[i], in[i], m);
  }
}

}  // namespace platform
