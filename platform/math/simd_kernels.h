#pragma once
// Entry points of the vector kernels, one set per instruction level. The AVX2
// set lives in a file compiled for AVX2 and FMA and may be called only when
// the processor has them (simd_level_supported).
#include <cstdint>

#include "platform/math/matrix.h"
#include "platform/math/skin_deform_job.h"
#include "platform/math/vector.h"

namespace platform::simd {

void skin_deform_sse(const SkinDeformJob& job);
void skin_deform_avx2(const SkinDeformJob& job);
void skin_deform_packed_sse(const PackedSkinJob& job);
void skin_deform_packed_avx2(const PackedSkinJob& job);

void point_transform_sse(Vector* out, const Vector* in, std::int32_t count, const Matrix& m);
void point_transform_avx2(Vector* out, const Vector* in, std::int32_t count, const Matrix& m);

}  // namespace platform::simd
