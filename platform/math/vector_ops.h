#pragma once
// Vector arithmetic of the math module. Every output may be one of the inputs.
#include <cstdint>

#include "platform/math/matrix.h"
#include "platform/math/simd_level.h"
#include "platform/math/vector.h"

namespace platform {

float dot_product(const Vector& a, const Vector& b);
void cross_product(Vector& out, const Vector& a, const Vector& b);
float length(const Vector& v);
float length_sq(const Vector& v);

// A zero vector stays zero rather than turning into NaNs.
void vector_normalize(Vector& v);
void vector_normalize(Vector& out, const Vector& v);

// The point (v, 1) x m: rotated, scaled and translated.
void point_transform(Vector& v, const Matrix& m);
void point_transform(Vector& out, const Vector& v, const Matrix& m);
// The same for count points at once, several to a vector instruction; out is
// either in itself or an array that does not overlap it.
void point_transform(Vector* out, const Vector* in, std::int32_t count, const Matrix& m);
void point_transform(SimdLevel level, Vector* out, const Vector* in, std::int32_t count, const Matrix& m);

// The direction (v, 0) x m: the translation row is ignored.
void vector_transform(Vector& v, const Matrix& m);
void vector_transform(Vector& out, const Vector& v, const Matrix& m);

}  // namespace platform
