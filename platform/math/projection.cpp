/*
 * Fills projection matrices for row vectors.
 */
#include "platform/math/projection.h"

#include <cmath>

namespace platform {

void matrix_perspective_left_handed(Matrix& out, float fov_y, float aspect, float near_z, float far_z) {
  const float ys = 1.0f / std::tan(fov_y * 0.5f);
  const float xs = ys / aspect;
  const float q = far_z / (far_z - near_z);
  // The 1 in row 2 copies z into w for the later divide. With near 1 and far 101, q is 1.01: z = 1
  // gives 0, z = 101 gives 101 / 101 = 1.
  out = Matrix{{xs, 0, 0, 0, 0, ys, 0, 0, 0, 0, q, 1, 0, 0, -q * near_z, 0}};
}

void matrix_orthographic_left_handed(Matrix& out, float width, float height, float near_z, float far_z) {
  const float q = 1.0f / (far_z - near_z);
  out = Matrix{{2.0f / width, 0, 0, 0, 0, 2.0f / height, 0, 0, 0, 0, q, 0, 0, 0, -q * near_z, 1}};
}

}  // namespace platform
