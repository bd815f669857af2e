/*
 * Builds rotation matrices, converts between them and quaternions, and blends quaternions. A slerp
 * has two stages: quaternion_slerp_arc measures the arc between two ends, and
 * quaternion_slerp_along uses that arc for a given t. Both stages must get the same q1 and q2 in
 * the same order.
 */
#include "platform/math/rotation.h"

#include <algorithm>
#include <cmath>

#include "platform/math/vector_ops.h"

namespace platform {

void matrix_rotation_x(Matrix& out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  // Row 1 is where the y axis goes: at a quarter turn it is (0, 0, 1), so y lands on z.
  out = Matrix{{1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1}};
}

void matrix_rotation_y(Matrix& out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  out = Matrix{{c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1}};
}

void matrix_rotation_z(Matrix& out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  out = Matrix{{c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

void matrix_rotation_axis(Matrix& out, const Vector& axis, float angle) {
  Vector u;
  vector_normalize(u, axis);
  const float c = std::cos(angle), s = std::sin(angle), k = 1.0f - c;
  out = Matrix{{k * u.x * u.x + c, k * u.x * u.y + s * u.z, k * u.x * u.z - s * u.y, 0,
                k * u.y * u.x - s * u.z, k * u.y * u.y + c, k * u.y * u.z + s * u.x, 0,
                k * u.z * u.x + s * u.y, k * u.z * u.y - s * u.x, k * u.z * u.z + c, 0, 0, 0, 0, 1}};
}

// Holds for unit length only, since nothing is divided by the norm. For a quarter turn about z, z
// and w are both about 0.7071, so row 0 is (1 - 2 * 0.5, 2 * 0.5, 0) = (0, 1, 0) and x lands on y.
void matrix_from_quaternion(Matrix& out, const Quaternion& q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  out = Matrix{{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy), 0, 2 * (xy - wz), 1 - 2 * (xx + zz),
                2 * (yz + wx), 0, 2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy), 0, 0, 0, 0, 1}};
}

// Shepperd's method: divide by the largest of the four possible pivots.
void quaternion_from_matrix(Quaternion& out, const Matrix& m) {
  const float m11 = m(0, 0), m22 = m(1, 1), m33 = m(2, 2);
  const float trace = m11 + m22 + m33;
  Quaternion q;
  // For a rotation the trace is 4w² - 1, so s is 4w here and each difference of mirrored elements
  // divided by s gives x, y or z. A trace of 0 or less means a small w, so the largest diagonal
  // element picks the divisor instead. A half turn about x has the diagonal (1, -1, -1): s = 4 and
  // x = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m(1, 2) - m(2, 1)) / s, (m(2, 0) - m(0, 2)) / s, (m(0, 1) - m(1, 0)) / s, 0.25f * s};
  } else if (m11 >= m22 && m11 >= m33) {
    const float s = std::sqrt(1.0f + m11 - m22 - m33) * 2.0f;
    q = {0.25f * s, (m(0, 1) + m(1, 0)) / s, (m(2, 0) + m(0, 2)) / s, (m(1, 2) - m(2, 1)) / s};
  } else if (m22 >= m33) {
    const float s = std::sqrt(1.0f + m22 - m11 - m33) * 2.0f;
    q = {(m(0, 1) + m(1, 0)) / s, 0.25f * s, (m(1, 2) + m(2, 1)) / s, (m(2, 0) - m(0, 2)) / s};
  } else {
    const float s = std::sqrt(1.0f + m33 - m11 - m22) * 2.0f;
    q = {(m(2, 0) + m(0, 2)) / s, (m(1, 2) + m(2, 1)) / s, 0.25f * s, (m(0, 1) - m(1, 0)) / s};
  }
  out = q;
}

void quaternion_to_axis_angle(const Quaternion& q, Vector& axis, float& angle) {
  axis = Vector{q.x, q.y, q.z};
  // Rounding can push w just past 1, where acos would return NaN.
  angle = 2.0f * std::acos(std::clamp(q.w, -1.0f, 1.0f));
}

void quaternion_slerp_arc(SlerpArc& out, const Quaternion& q1, const Quaternion& q2) {
  float cosine = q1.x * q2.x + q1.y * q2.y + q1.z * q2.z + q1.w * q2.w;
  float sign = 1.0f;
  // q and -q are the same rotation, so a negative dot product means that the negated q2 is the
  // nearer end.
  if (cosine < 0.0f) {
    cosine = -cosine;
    sign = -1.0f;
  }
  out = SlerpArc{cosine, sign, 0.0f, 0.0f};
  // Nearly equal rotations: the sine below vanishes, and a straight blend is
  // exact enough. Otherwise sin θ comes from the cosine, with 1 - cos taken
  // exactly so that small angles keep their precision.
  if (cosine < 0.9999f) {
    out.theta = std::acos(cosine);
    out.inv_sin = 1.0f / std::sqrt((1.0f - cosine) * (1.0f + cosine));
  }
}

// One sine-cosine pair serves: sin((1 - t)θ) = sin θ cos tθ - cos θ sin tθ.
void quaternion_slerp_along(Quaternion& out, const Quaternion& q1, const Quaternion& q2, const SlerpArc& arc,
                            float t) {
  float k1 = 1.0f - t, k2 = t;
  // This limit must equal the one in quaternion_slerp_arc. If it were higher here, an arc left
  // with theta and inv_sin at 0 would give k2 = 0 and k1 = 1, which is q1 for every t.
  if (arc.cosine < 0.9999f) {
    const float s = std::sin(t * arc.theta), c = std::cos(t * arc.theta);
    k2 = s * arc.inv_sin;
    // At t = 1, k2 is sin θ / sin θ = 1 and k1 is cos θ - cos θ = 0, leaving q2 up to its sign.
    k1 = c - arc.cosine * k2;
  }
  k2 *= arc.sign;
  // The whole result is built before it is stored, so out may be q1 or q2. It is not normalised
  // again.
  out =
      Quaternion{k1 * q1.x + k2 * q2.x, k1 * q1.y + k2 * q2.y, k1 * q1.z + k2 * q2.z, k1 * q1.w + k2 * q2.w};
}

void quaternion_slerp(Quaternion& out, const Quaternion& q1, const Quaternion& q2, float t) {
  SlerpArc arc;
  quaternion_slerp_arc(arc, q1, q2);
  quaternion_slerp_along(out, q1, q2, arc, t);
}

}  // namespace platform
