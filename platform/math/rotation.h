#pragma once
// Rotation matrices and quaternions. Angles are radians; a positive angle turns
// y towards z about x, z towards x about y and x towards y about z, for row
// vectors. Rotation matrices have no translation.
#include "platform/math/matrix.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace platform {

void matrix_rotation_x(Matrix& out, float angle);
void matrix_rotation_y(Matrix& out, float angle);
void matrix_rotation_z(Matrix& out, float angle);
// The axis need not have unit length; a zero axis gives the identity.
void matrix_rotation_axis(Matrix& out, const Vector& axis, float angle);

// The rotation matrix of a unit quaternion.
void matrix_from_quaternion(Matrix& out, const Quaternion& q);
// The unit quaternion of the rotation part (upper 3 x 3) of m.
void quaternion_from_matrix(Quaternion& out, const Matrix& m);

// The axis is (x, y, z) of q, not normalised; the angle 2 * acos(w) is in
// 0..2 pi (w is clamped into -1..1 first).
void quaternion_to_axis_angle(const Quaternion& q, Vector& axis, float& angle);

// Spherical interpolation from q1 (t = 0) to q2 (t = 1) along the shorter arc.
void quaternion_slerp(Quaternion& out, const Quaternion& q1, const Quaternion& q2, float t);

// What a slerp needs of its two ends alone, so that many blends between the
// same two rotations take the arc cosine once: quaternion_slerp is
// quaternion_slerp_arc followed by quaternion_slerp_along, to the bit.
struct SlerpArc {
  float cosine = 1.0f;  // of the half angle between the ends, made non-negative
  float sign = 1.0f;    // -1: q2 is taken negated, for the shorter arc
  float theta = 0.0f;   // the angle (0 for ends blended straight)
  float inv_sin = 0.0f;
};
void quaternion_slerp_arc(SlerpArc& out, const Quaternion& q1, const Quaternion& q2);
void quaternion_slerp_along(Quaternion& out, const Quaternion& q1, const Quaternion& q2, const SlerpArc& arc,
                            float t);

}  // namespace platform
