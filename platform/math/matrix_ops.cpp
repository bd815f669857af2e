#include "platform/math/matrix_ops.h"

#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

void matrix_multiply(Matrix& a, const Matrix& b) { matrix_multiply(a, a, b); }

void matrix_multiply(Matrix& out, const Matrix& a, const Matrix& b) {
#if defined(__SSE2__)
  // Row i of the product is the sum of b's rows weighted by row i of a, added
  // in the same order as the scalar form below, so the bits are the same.
  // Everything is read before anything is written: out may be a or b.
  const __m128 b0 = _mm_loadu_ps(&b.m[0]), b1 = _mm_loadu_ps(&b.m[4]), b2 = _mm_loadu_ps(&b.m[8]),
               b3 = _mm_loadu_ps(&b.m[12]);
  __m128 r[4];
  for (int i = 0; i < 4; ++i) {
    const float* ar = &a.m[i * 4];
    __m128 t = _mm_mul_ps(_mm_set1_ps(ar[0]), b0);
    t = _mm_add_ps(t, _mm_mul_ps(_mm_set1_ps(ar[1]), b1));
    t = _mm_add_ps(t, _mm_mul_ps(_mm_set1_ps(ar[2]), b2));
    r[i] = _mm_add_ps(t, _mm_mul_ps(_mm_set1_ps(ar[3]), b3));
  }
  for (int i = 0; i < 4; ++i) _mm_storeu_ps(&out.m[i * 4], r[i]);
#else
  Matrix r;
  for (int i = 0; i < 4; ++i) {
    const float* ar = &a.m[i * 4];
    for (int j = 0; j < 4; ++j) {
      r.m[i * 4 + j] = ar[0] * b.m[j] + ar[1] * b.m[4 + j] + ar[2] * b.m[8 + j] + ar[3] * b.m[12 + j];
    }
  }
  out = r;
#endif
}

void matrix_multiply_translation(Matrix& m, const Vector& v) {
  // Each row gains its w component times v; only row 3 has w = 1 in an affine matrix.
  for (int i = 0; i < 4; ++i) {
    const float w = m.m[i * 4 + 3];
    m.m[i * 4 + 0] += w * v.x;
    m.m[i * 4 + 1] += w * v.y;
    m.m[i * 4 + 2] += w * v.z;
  }
}

bool matrix_inverse(Matrix& m) { return matrix_inverse(m, m); }

// Cofactors from the 2 x 2 minors of the top and bottom row pairs.
bool matrix_inverse(Matrix& out, const Matrix& m) {
  const float* a = m.m;
  const float s0 = a[0] * a[5] - a[4] * a[1];
  const float s1 = a[0] * a[6] - a[4] * a[2];
  const float s2 = a[0] * a[7] - a[4] * a[3];
  const float s3 = a[1] * a[6] - a[5] * a[2];
  const float s4 = a[1] * a[7] - a[5] * a[3];
  const float s5 = a[2] * a[7] - a[6] * a[3];
  const float c5 = a[10] * a[15] - a[14] * a[11];
  const float c4 = a[9] * a[15] - a[13] * a[11];
  const float c3 = a[9] * a[14] - a[13] * a[10];
  const float c2 = a[8] * a[15] - a[12] * a[11];
  const float c1 = a[8] * a[14] - a[12] * a[10];
  const float c0 = a[8] * a[13] - a[12] * a[9];
  const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  if (det == 0.0f || !std::isfinite(det)) {
    out = IDENTITY_MATRIX;
    return false;
  }
  const float k = 1.0f / det;
  Matrix r;
  float* b = r.m;
  b[0] = (a[5] * c5 - a[6] * c4 + a[7] * c3) * k;
  b[1] = (-a[1] * c5 + a[2] * c4 - a[3] * c3) * k;
  b[2] = (a[13] * s5 - a[14] * s4 + a[15] * s3) * k;
  b[3] = (-a[9] * s5 + a[10] * s4 - a[11] * s3) * k;
  b[4] = (-a[4] * c5 + a[6] * c2 - a[7] * c1) * k;
  b[5] = (a[0] * c5 - a[2] * c2 + a[3] * c1) * k;
  b[6] = (-a[12] * s5 + a[14] * s2 - a[15] * s1) * k;
  b[7] = (a[8] * s5 - a[10] * s2 + a[11] * s1) * k;
  b[8] = (a[4] * c4 - a[5] * c2 + a[7] * c0) * k;
  b[9] = (-a[0] * c4 + a[1] * c2 - a[3] * c0) * k;
  b[10] = (a[12] * s4 - a[13] * s2 + a[15] * s0) * k;
  b[11] = (-a[8] * s4 + a[9] * s2 - a[11] * s0) * k;
  b[12] = (-a[4] * c3 + a[5] * c1 - a[6] * c0) * k;
  b[13] = (a[0] * c3 - a[1] * c1 + a[2] * c0) * k;
  b[14] = (-a[12] * s3 + a[13] * s1 - a[14] * s0) * k;
  b[15] = (a[8] * s3 - a[9] * s1 + a[10] * s0) * k;
  out = r;
  return true;
}

void matrix_transpose(Matrix& m) {
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) std::swap(m.m[i * 4 + j], m.m[j * 4 + i]);
  }
}

void matrix_transpose(Matrix& out, const Matrix& m) {
  if (&out == &m) {
    matrix_transpose(out);
    return;
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) out.m[i * 4 + j] = m.m[j * 4 + i];
  }
}

}  // namespace platform
