#pragma once
// Matrix products, inverse and transpose of the math module. The output may be
// one of the inputs.
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace platform {

// a = a x b.
void matrix_multiply(Matrix& a, const Matrix& b);
// out = a x b.
void matrix_multiply(Matrix& out, const Matrix& a, const Matrix& b);

// m = m x translation(v); for an affine m, v is added to the translation row.
void matrix_multiply_translation(Matrix& m, const Vector& v);

// The inverse. A singular matrix has none: the result is the identity and the
// call returns false.
bool matrix_inverse(Matrix& m);
bool matrix_inverse(Matrix& out, const Matrix& m);

void matrix_transpose(Matrix& m);
void matrix_transpose(Matrix& out, const Matrix& m);

}  // namespace platform
