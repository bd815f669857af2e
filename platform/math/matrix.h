#pragma once
// A 4 x 4 single-precision matrix stored row by row. Points are row vectors:
// rows 0-2 hold the x, y and z axes of the frame, row 3 its translation, and a
// product a x b applies a first.

namespace platform {

struct Matrix {
  float m[16] = {};

  float& operator()(int row, int col) { return m[row * 4 + col]; }
  float operator()(int row, int col) const { return m[row * 4 + col]; }
};

static_assert(sizeof(Matrix) == 64);

inline constexpr Matrix IDENTITY_MATRIX{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

}  // namespace platform
