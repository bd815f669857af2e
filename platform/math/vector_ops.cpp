#include "platform/math/vector_ops.h"

#include <cmath>

#include "platform/math/simd_kernels.h"

namespace platform {

float dot_product(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void cross_product(Vector& out, const Vector& a, const Vector& b) {
  out = Vector{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float length_sq(const Vector& v) { return dot_product(v, v); }

float length(const Vector& v) { return std::sqrt(length_sq(v)); }

void vector_normalize(Vector& v) { vector_normalize(v, v); }

void vector_normalize(Vector& out, const Vector& v) {
  const float len = length(v);
  if (len == 0.0f) {
    out = Vector{};
    return;
  }
  const float inv = 1.0f / len;
  out = Vector{v.x * inv, v.y * inv, v.z * inv};
}

void point_transform(Vector& v, const Matrix& m) { point_transform(v, v, m); }

void point_transform(Vector& out, const Vector& v, const Matrix& m) {
  const float* r = m.m;
  out = Vector{v.x * r[0] + v.y * r[4] + v.z * r[8] + r[12], v.x * r[1] + v.y * r[5] + v.z * r[9] + r[13],
               v.x * r[2] + v.y * r[6] + v.z * r[10] + r[14]};
}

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
      for (std::int32_t i = 0; i < count; ++i) point_transform(out[i], in[i], m);
  }
}

void vector_transform(Vector& v, const Matrix& m) { vector_transform(v, v, m); }

void vector_transform(Vector& out, const Vector& v, const Matrix& m) {
  const float* r = m.m;
  out = Vector{v.x * r[0] + v.y * r[4] + v.z * r[8], v.x * r[1] + v.y * r[5] + v.z * r[9],
               v.x * r[2] + v.y * r[6] + v.z * r[10]};
}

}  // namespace platform
