#pragma once
// Which vector instructions the math module's batch operations use. The best
// level this processor offers is chosen once, at the first call; tests and
// benchmarks can name a level to compare the paths.
namespace platform {

enum class SimdLevel {
  scalar,  // one vertex at a time, the reference the others must match
  sse,     // four vertices at a time (every x86-64 processor)
  avx2,    // eight vertices at a time with fused multiply-add
};

// The fastest level this processor runs.
SimdLevel best_simd_level();

// True when this processor can run the level.
bool simd_level_supported(SimdLevel level);

}  // namespace platform
