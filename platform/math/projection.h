#pragma once
// Left-handed projection matrices: camera space looks down +z, and depth maps
// to 0 at the near plane and 1 at the far plane.
#include "platform/math/matrix.h"

namespace platform {

// fov_y is the full vertical field of view in radians; aspect is width / height.
void matrix_perspective_left_handed(Matrix& out, float fov_y, float aspect, float near_z, float far_z);

// width and height are the extent of the view volume in camera units.
void matrix_orthographic_left_handed(Matrix& out, float width, float height, float near_z, float far_z);

}  // namespace platform
