/*
 * Checks the rotation helpers by round trips, by known matrices and by comparing two ways of
 * building the same rotation. Angles are in radians except for the compass builder, which takes
 * degrees. Matrices hold their axes in rows, with the translation in row 3, and the expected
 * values below rely on that layout.
 */
#include "engine/render/rotation_math.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/render/matrix_math.h"
#include "tests/support/math_near.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

struct Euler {
  float heading, pitch, roll;
};

Euler to_euler(const Matrix& m) {
  Euler e{};
  matrix_to_euler(m, e.heading, e.pitch, e.roll);
  return e;
}

}  // namespace

TEST(MatrixToEuler, IdentityAndVerticalXAxis) {
  const Euler e = to_euler(IDENTITY_MATRIX);
  EXPECT_EQ(e.heading, 0.0f);
  EXPECT_EQ(e.pitch, 0.0f);
  EXPECT_EQ(e.roll, 0.0f);

  // With the x axis vertical, heading and roll turn about the same line, so only their combination
  // is determined; roll must come back as exactly 0.
  const Matrix down{{0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}};  // x axis (0, 0, -1)
  const Euler v = to_euler(down);
  EXPECT_FLOAT_EQ(v.pitch, PI / 2);
  EXPECT_EQ(v.roll, 0.0f);
  EXPECT_FLOAT_EQ(v.heading, 0.0f);
}

TEST(MatrixToEuler, UndoesTheEulerRotation) {
  // Pitch stays within PI / 2 of zero and the other angles within PI, because outside those ranges
  // an equivalent but different triple could come back.
  const Euler cases[] = {{0.3f, 0.2f, -0.4f}, {-2.5f, -1.0f, 1.2f}, {1.0f, 0.0f, 3.0f}};
  for (const Euler& c : cases) {
    Matrix m;
    matrix_rotation_euler(m, c.heading, c.pitch, c.roll);
    const Euler e = to_euler(m);
    EXPECT_NEAR(e.heading, c.heading, 1e-5f);
    EXPECT_NEAR(e.pitch, c.pitch, 1e-5f);
    EXPECT_NEAR(e.roll, c.roll, 1e-5f);
  }
}

TEST(ViewFromAngles, LooksAlongTheHeadingFromBehindTheFocus) {
  Matrix m;
  matrix_view_from_angles(m, 0, 0, 0, 0);  // camera space: x right, y down, z forwards
  EXPECT_TRUE(matrix_near(m, Matrix{{0, -1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 1}}));

  // Looking along +y from 10 units behind a focus at the origin puts the camera at (0, -10, 0).
  matrix_view_from_angles(m, PI / 2, 0, 0, 10);
  Vector forward, position;
  matrix_get_z_axis(forward, m);
  matrix_get_translation(position, m);
  EXPECT_TRUE(vector_near(forward, {0, 1, 0}));
  EXPECT_TRUE(vector_near(position, {0, -10, 0}, 1e-4f));

  matrix_view_from_angles(m, 0, 0.5f, 0, 0);  // positive pitch looks down
  matrix_get_z_axis(forward, m);
  EXPECT_TRUE(vector_near(forward, {std::cos(0.5f), 0, -std::sin(0.5f)}));

  matrix_view_from_angles(m, 0, 0.5f, 0.7f, 0);  // roll turns about the view axis only
  Vector rolled;
  matrix_get_z_axis(rolled, m);
  // `forward` still holds the axis from the call without roll.
  EXPECT_TRUE(vector_near(rolled, forward));
}

TEST(AxisAngle, OfARotationMatrix) {
  Matrix m;
  matrix_rotation_x(m, 1.2f);
  Vector axis;
  float angle = 0;
  matrix_to_axis_angle(m, axis, angle);
  EXPECT_NEAR(angle, 1.2f, 1e-5f);
  // The axis is not unit length: it is scaled by the sine of half the angle, here sin(1.2 / 2).
  EXPECT_TRUE(vector_near(axis, {std::sin(0.6f), 0, 0}));
}

TEST(Compass, QuarterTurnsAreExact) {
  Matrix m;
  matrix_rotation_compass(m, 90.0f);
  // Compared exactly, since the cosine of a float PI / 2 would leave a tiny non-zero value.
  EXPECT_EQ(m(0, 0), 0.0f);
  EXPECT_EQ(m(0, 1), 1.0f);
  matrix_rotation_compass(m, -90.0f);  // same as 270
  EXPECT_EQ(m(0, 1), -1.0f);
  matrix_rotation_compass(m, 30.0f);
  Matrix z;
  matrix_rotation_z(z, PI / 6);
  EXPECT_TRUE(matrix_near(m, z));
}

TEST(QuaternionBuilders, AgreeWithMatrices) {
  Quaternion q;
  quaternion_rotation_y(q, 0.8f);
  Matrix from_q, direct;
  matrix_from_quaternion(from_q, q);
  matrix_rotation_y(direct, 0.8f);
  EXPECT_TRUE(matrix_near(from_q, direct));
}

TEST(MatrixParts, RowsTranslationAndNegatedY) {
  Matrix m;
  // Element (r, c) holds 4r + c + 1, so (2, 2) is 11 and (1, 3) is 8.
  for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i + 1);
  Matrix out = IDENTITY_MATRIX;
  matrix_copy_rotation(out, m);
  EXPECT_EQ(out(2, 2), 11.0f);
  EXPECT_EQ(out(0, 3), 0.0f);  // fourth column and row 3 kept
  EXPECT_EQ(out(3, 3), 1.0f);
  matrix_negate_y_row(out, m);
  EXPECT_EQ(out(1, 3), -8.0f);
  EXPECT_EQ(out(2, 0), 9.0f);
  matrix_translation(out, Vector{1, 2, 3});
  Vector t;
  matrix_get_translation(t, out);
  EXPECT_TRUE(vector_near(t, {1, 2, 3}));
}
