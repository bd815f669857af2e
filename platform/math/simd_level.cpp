/*
 * Asks the processor which instruction levels it can run and keeps the fastest for the life of the
 * process. Off x86-64 only the scalar level passes.
 */
#include "platform/math/simd_level.h"

namespace platform {

bool simd_level_supported(SimdLevel level) {
  switch (level) {
    case SimdLevel::scalar:
      return true;
#if defined(__x86_64__)
    case SimdLevel::sse:
      return true;
    case SimdLevel::avx2:
      // Two separate processor features, both needed by the eight-lane kernels.
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#endif
    default:
      return false;
  }
}

SimdLevel best_simd_level() {
  static const SimdLevel best = simd_level_supported(SimdLevel::avx2)  ? SimdLevel::avx2
                                : simd_level_supported(SimdLevel::sse) ? SimdLevel::sse
                                                                       : SimdLevel::scalar;
  return best;
}

}  // namespace platform
