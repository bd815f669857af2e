/*
 * Builds rotations by starting from a simple matrix and turning it about its own current rows, and
 * takes finished matrices apart again into angles or an axis. Rows hold the rotated axes, so row 0
 * is the x axis after the turns so far. Each turn depends on the rows left by the one before,
 * which makes the order of the calls part of the result.
 */
#include "engine/render/rotation_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/matrix_math.h"
#include "engine/render/vector_math.h"

namespace {

// Multiplies m by the rotation about one of m's own rows (an outer-space axis).
void turn_about_row(Matrix& m, int row, float angle) {
  // The row is copied out first, since the multiplication changes it.
  Vector axis;
  matrix_get_row(axis, m, row);
  Matrix r;
  matrix_rotation_axis(r, axis, angle);
  matrix_multiply(m, r);
}

// asin that tolerates rounding just past +-1.
float safe_asin(float s) { return std::asin(std::clamp(s, -1.0f, 1.0f)); }

}  // namespace

void matrix_rotation_euler(Matrix& out, float a, float b, float c) {
  matrix_rotation_z(out, a);
  turn_about_row(out, 1, b);
  turn_about_row(out, 0, c);
}

void matrix_view_from_angles(Matrix& out, float heading, float pitch, float roll, float distance) {
  // Start pose, row by row: right is -y, down is -z and forward is +x, with z up in the world.
  out = Matrix{{0, -1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 1}};
  Matrix r;
  matrix_rotation_z(r, heading);
  matrix_multiply(out, r);
  turn_about_row(out, 0, -pitch);
  if (roll != 0.0f) turn_about_row(out, 2, roll);
  // Done last, when row 2 holds the final view direction. The camera is moved against it, so it
  // still looks at the point it orbits.
  if (distance != 0.0f) {
    Vector back;
    matrix_get_z_axis(back, out);
    vector_scale_by(back, -distance);
    matrix_multiply_translation(out, back);
  }
}

void matrix_to_euler(const Matrix& m, float& heading, float& pitch, float& roll) {
  const float* e = m.m;
  const float len = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  // Dividing by the row's length keeps uniform scale out of the pitch; a zero row gives pitch 0.
  pitch = len > 0.0f ? safe_asin(-e[2] / len) : 0.0f;
  // With the x axis vertical, heading and roll turn about the same line, so the whole turn is
  // given to heading. It is read from the y axis, a quarter turn ahead of x: a y axis of (0, 1, 0)
  // gives heading 0.
  if (std::fabs(e[0]) <= 1e-10f && std::fabs(e[1]) <= 1e-10f) {
    heading = std::atan2(e[5], e[4]) - std::numbers::pi_v<float> / 2;
    roll = 0.0f;
  } else {
    heading = std::atan2(e[1], e[0]);
    roll = std::atan2(e[6], e[10]);
  }
}

void matrix_to_axis_angle(const Matrix& m, Vector& axis, float& angle) {
  Quaternion q;
  quaternion_from_matrix(q, m);
  quaternion_to_axis_angle(q, axis, angle);
}

void quaternion_rotation_axis(Quaternion& out, const Vector& axis, float angle) {
  // A quaternion holds half the angle: a half turn about z gives about (0, 0, 1, 0).
  const float s = std::sin(angle * 0.5f);
  out = Quaternion{axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f)};
}

void quaternion_rotation_x(Quaternion& out, float angle) {
  quaternion_rotation_axis(out, Vector{1, 0, 0}, angle);
}
void quaternion_rotation_y(Quaternion& out, float angle) {
  quaternion_rotation_axis(out, Vector{0, 1, 0}, angle);
}
void quaternion_rotation_z(Quaternion& out, float angle) {
  quaternion_rotation_axis(out, Vector{0, 0, 1}, angle);
}

void matrix_rotation_compass(Matrix& out, float degrees) {
  constexpr float R = std::numbers::sqrt2_v<float> / 2;
  // (cos, sin) of 0, 45, ..., 315 degrees.
  static constexpr float COMPASS[8][2] = {{1, 0},  {R, R},   {0, 1},  {-R, R},
                                          {-1, 0}, {-R, -R}, {0, -1}, {R, -R}};
  const float step = std::round(degrees / 45.0f);
  // The bound on step keeps the cast to int below within range.
  if (std::fabs(degrees - step * 45.0f) < 1e-3f && std::fabs(step) < 1e6f) {
    // The second % brings negative angles into 0 to 7: -90 degrees is step -2, which becomes 6,
    // the entry (0, -1).
    const int k = ((static_cast<int>(step) % 8) + 8) % 8;
    const float c = COMPASS[k][0], s = COMPASS[k][1];
    out = Matrix{{c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    return;
  }
  matrix_rotation_z(out, degrees * std::numbers::pi_v<float> / 180.0f);
}
