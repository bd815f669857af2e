#pragma once
// Matrix copies, row accessors and the translation matrix.
#include "engine/render/math_types.h"

inline void matrix_copy(Matrix& out, const Matrix& m) { out = m; }

inline void matrix_get_row(Vector& out, const Matrix& m, int row) {
  out = Vector{m.m[row * 4], m.m[row * 4 + 1], m.m[row * 4 + 2]};
}

inline void matrix_get_x_axis(Vector& out, const Matrix& m) { matrix_get_row(out, m, 0); }
inline void matrix_get_y_axis(Vector& out, const Matrix& m) { matrix_get_row(out, m, 1); }
inline void matrix_get_z_axis(Vector& out, const Matrix& m) { matrix_get_row(out, m, 2); }
inline void matrix_get_translation(Vector& out, const Matrix& m) { matrix_get_row(out, m, 3); }

inline void matrix_set_translation(Matrix& m, const Vector& v) {
  m.m[12] = v.x;
  m.m[13] = v.y;
  m.m[14] = v.z;
}

// The identity moved by v.
inline void matrix_translation(Matrix& out, const Vector& v) {
  out = IDENTITY_MATRIX;
  matrix_set_translation(out, v);
}

// Copies only the upper 3 x 3 part; out's fourth column and row 3 keep their values.
inline void matrix_copy_rotation(Matrix& out, const Matrix& m) {
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) out.m[row * 4 + col] = m.m[row * 4 + col];
  }
}

// m with row 1 negated: the camera's y axis points down the screen.
inline void matrix_negate_y_row(Matrix& out, const Matrix& m) {
  out = m;
  for (int col = 0; col < 4; ++col) out.m[4 + col] = -m.m[4 + col];
}
