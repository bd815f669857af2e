#pragma once
// Vector arithmetic of the math module. Every output may be one of the inputs.
#include <cmath>
#include <cstdint>

#include "platform/math/matrix.h"
#include "platform/math/simd_level.h"
#include "platform/math/vector.h"

namespace platform {

// The small helpers are inline: boids, particles and the route code call
// them in their inner loops. (The AVX2 kernel file must not include this
// header: its copy of an inline function could stand in for these at link time.)
inline float dot_product(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline void cross_product(Vector& out, const Vector& a, const Vector& b) {
  out = Vector{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float length_sq(const Vector& v) { return dot_product(v, v); }

inline float length(const Vector& v) { return std::sqrt(length_sq(v)); }

// A zero vector stays zero rather than turning into NaNs.
inline void vector_normalize(Vector& out, const Vector& v) {
  const float len = length(v);
  if (len == 0.0f) {
    out = Vector{};
    return;
  }
  const float inv = 1.0f / len;
  out = Vector{v.x * inv, v.y * inv, v.z * inv};
}

inline void vector_normalize(Vector& v) { vector_normalize(v, v); }

// The point (v, 1) x m: rotated, scaled and translated.
inline void point_transform(Vector& out, const Vector& v, const Matrix& m) {
  const float* r = m.m;
  out = Vector{v.x * r[0] + v.y * r[4] + v.z * r[8] + r[12], v.x * r[1] + v.y * r[5] + v.z * r[9] + r[13],
               v.x * r[2] + v.y * r[6] + v.z * r[10] + r[14]};
}

inline void point_transform(Vector& v, const Matrix& m) { point_transform(v, v, m); }

// The same for count points at once, several to a vector instruction; out is
// either in itself or an array that does not overlap it.
void point_transform(Vector* out, const Vector* in, std::int32_t count, const Matrix& m);
void point_transform(SimdLevel level, Vector* out, const Vector* in, std::int32_t count, const Matrix& m);

// The direction (v, 0) x m: the translation row is ignored.
inline void vector_transform(Vector& out, const Vector& v, const Matrix& m) {
  const float* r = m.m;
  out = Vector{v.x * r[0] + v.y * r[4] + v.z * r[8], v.x * r[1] + v.y * r[5] + v.z * r[9],
               v.x * r[2] + v.y * r[6] + v.z * r[10]};
}

inline void vector_transform(Vector& v, const Matrix& m) { vector_transform(v, v, m); }

}  // namespace platform
