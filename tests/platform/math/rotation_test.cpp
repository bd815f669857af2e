/*
 * Checks the rotation builders, quaternion conversions and slerp, plane construction and the
 * projection matrices against values worked out by hand or computed in double precision. Vectors
 * are rows multiplied from the left, and positive angles turn x to y, y to z and z to x.
 * Quaternions keep the sine of half the angle in x, y, z and its cosine in w, so expected values
 * use angle / 2.
 */
#include "platform/math/rotation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "platform/math/matrix_ops.h"
#include "platform/math/plane_ops.h"
#include "platform/math/projection.h"
#include "platform/math/vector_ops.h"
#include "tests/support/math_near.h"

using namespace platform;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Takes the vector by value, so the in-place transform leaves the caller's copy alone.
Vector turned(const Matrix& m, Vector v) {
  vector_transform(v, m);
  return v;
}

}  // namespace

TEST(Rotation, QuarterTurnsAboutEachAxis) {
  Matrix m;
  matrix_rotation_x(m, PI / 2);
  EXPECT_TRUE(vector_near(turned(m, {0, 1, 0}), {0, 0, 1}));
  matrix_rotation_y(m, PI / 2);
  EXPECT_TRUE(vector_near(turned(m, {0, 0, 1}), {1, 0, 0}));
  matrix_rotation_z(m, PI / 2);
  EXPECT_TRUE(vector_near(turned(m, {1, 0, 0}), {0, 1, 0}));
}

TEST(Rotation, AxisRotationAgreesWithTheAxisBuilders) {
  Matrix a, b;
  matrix_rotation_axis(a, Vector{0, 0, 5}, 0.4f);  // axis length does not matter
  matrix_rotation_z(b, 0.4f);
  EXPECT_TRUE(matrix_near(a, b));
  // Turning about the reversed axis equals turning by the opposite angle.
  matrix_rotation_axis(a, Vector{-1, 0, 0}, 0.4f);
  matrix_rotation_x(b, -0.4f);
  EXPECT_TRUE(matrix_near(a, b));
  Vector axis{1, 1, 1};
  vector_normalize(axis);
  // A third of a turn about the diagonal sends x to y, y to z and z to x. The axis goes in with
  // length √3, while the normalised copy serves to check that the axis itself stays put.
  matrix_rotation_axis(a, Vector{1, 1, 1}, 2 * PI / 3);  // cycles the axes
  EXPECT_TRUE(vector_near(turned(a, {1, 0, 0}), {0, 1, 0}));
  EXPECT_TRUE(vector_near(turned(a, axis), axis));
}

TEST(Rotation, QuaternionsRoundTripThroughMatrices) {
  // Angles near pi exercise each pivot of the matrix-to-quaternion conversion.
  const struct {
    Vector axis;
    float angle;
  } cases[] = {
      {{0, 0, 1}, 0.5f}, {{1, 0, 0}, 3.0f}, {{0, 1, 0}, 3.1f}, {{0, 0, 1}, 3.0f}, {{1, -2, 0.5f}, 2.0f}};
  for (const auto& c : cases) {
    Matrix m;
    matrix_rotation_axis(m, c.axis, c.angle);
    Quaternion q;
    quaternion_from_matrix(q, m);
    Vector unit;
    vector_normalize(unit, c.axis);
    // For an angle of 3.0, w is cos 1.5 = 0.07. Dividing by so small a value would lose precision,
    // so the conversion needs another component to work from.
    const float s = std::sin(c.angle / 2);
    EXPECT_TRUE(rotation_near(q, {unit.x * s, unit.y * s, unit.z * s, std::cos(c.angle / 2)}));
    Matrix back;
    matrix_from_quaternion(back, q);
    EXPECT_TRUE(matrix_near(back, m));
  }
}

TEST(Rotation, AxisAngleOfAQuaternion) {
  Vector axis;
  float angle = 0;
  quaternion_to_axis_angle(Quaternion{0, 0, std::sin(0.3f), std::cos(0.3f)}, axis, angle);
  EXPECT_NEAR(angle, 0.6f, 1e-5f);
  // The axis comes back as the quaternion's vector part, with length sin 0.3 rather than 1;
  // callers needing a unit axis must normalise it.
  EXPECT_TRUE(vector_near(axis, {0, 0, std::sin(0.3f)}));
  // An arc cosine of a value above 1 is NaN, so w has to be limited before the angle is taken.
  quaternion_to_axis_angle(Quaternion{0, 0, 0, 1.0000001f}, axis, angle);  // rounding past 1
  EXPECT_EQ(angle, 0.0f);
}

TEST(Rotation, SlerpFollowsTheShorterArc) {
  const Quaternion identity{0, 0, 0, 1};
  const Quaternion quarter{0, 0, std::sin(PI / 4), std::cos(PI / 4)};  // 90 degrees about z
  Quaternion out;
  quaternion_slerp(out, identity, quarter, 0.5f);
  EXPECT_TRUE(rotation_near(out, {0, 0, std::sin(PI / 8), std::cos(PI / 8)}));
  // Its dot product with the identity is negative, so slerp has to flip one end or it would travel
  // the long way round.
  const Quaternion negated{-quarter.x, -quarter.y, -quarter.z, -quarter.w};  // same rotation
  quaternion_slerp(out, identity, negated, 0.5f);
  EXPECT_TRUE(rotation_near(out, {0, 0, std::sin(PI / 8), std::cos(PI / 8)}));
  quaternion_slerp(out, quarter, quarter, 0.3f);  // equal ends: no division by a zero sine
  EXPECT_TRUE(rotation_near(out, quarter));
}

// Against the textbook formula in double, from arcs just past the straight
// blend up to nearly a half turn, at both ends and in between.
TEST(Rotation, SlerpMatchesTheReferenceFormula) {
  auto unit = [](double x, double y, double z, double w) {
    const double n = std::sqrt(x * x + y * y + z * z + w * w);
    return std::array<double, 4>{x / n, y / n, z / n, w / n};
  };
  const auto a = unit(0.1, -0.3, 0.2, 0.9);
  // All these arcs are below pi / 2, so the dot product stays positive and no end is flipped. That
  // allows the components to be compared directly, sign included. As rotations the arcs count
  // double: 1.55 is a turn of 3.1 radians.
  for (const double half_angle : {0.015, 0.05, 0.4, 1.2, 1.55}) {
    // b: a turned by half_angle within the plane of a and a unit quaternion orthogonal to it.
    const auto o = unit(-a[1], a[0], -a[3], a[2]);
    std::array<double, 4> b;
    // The helper o is orthogonal to a, as -a0 a1 + a1 a0 - a2 a3 + a3 a2 = 0, so b has unit length
    // and lies exactly half_angle away.
    for (int i = 0; i < 4; ++i) b[i] = std::cos(half_angle) * a[i] + std::sin(half_angle) * o[i];
    const Quaternion qa{float(a[0]), float(a[1]), float(a[2]), float(a[3])};
    const Quaternion qb{float(b[0]), float(b[1]), float(b[2]), float(b[3])};
    for (const double t : {0.0, 0.1, 0.5, 0.93, 1.0}) {
      const double k1 = std::sin((1 - t) * half_angle) / std::sin(half_angle);
      const double k2 = std::sin(t * half_angle) / std::sin(half_angle);
      Quaternion out;
      quaternion_slerp(out, qa, qb, float(t));
      const float got[4] = {out.x, out.y, out.z, out.w};
      for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], k1 * a[i] + k2 * b[i], 2e-6) << "arc " << half_angle << " t " << t << " [" << i << "]";
    }
  }
}

TEST(Planes, FromPointsIsNormalisedAndOrientedByWinding) {
  PlaneEquation p;
  // The edges (3, 0, 0) and (0, 3, 0) have the cross product (0, 0, 9), which normalises to c = 1;
  // z = 2 then gives d = -2. Swapping two points would flip both signs.
  plane_from_points(p, Vector{0, 0, 2}, Vector{3, 0, 2}, Vector{0, 3, 2});
  EXPECT_FLOAT_EQ(p.c, 1.0f);
  EXPECT_FLOAT_EQ(p.d, -2.0f);
  plane_from_points(p, Vector{0, 0, 0}, Vector{1, 1, 1}, Vector{2, 2, 2});  // one line: no plane
  EXPECT_EQ(p.a, 0.0f);
  EXPECT_EQ(p.d, 0.0f);
  // The normal is used as given, so b stays 2 until plane_normalize divides all four values, d
  // included, by its length.
  plane_from_point_normal(p, Vector{1, 1, 1}, Vector{0, 2, 0});
  EXPECT_FLOAT_EQ(p.b, 2.0f);
  EXPECT_FLOAT_EQ(p.d, -2.0f);
  plane_normalize(p, p);
  EXPECT_FLOAT_EQ(p.b, 1.0f);
  EXPECT_FLOAT_EQ(p.d, -1.0f);
}

TEST(Planes, ReflectionMirrorsPoints) {
  Matrix m;
  matrix_reflection(m, PlaneEquation{0, 0, 2, -2});  // z = 1, not normalised
  Vector p{1, 2, 3};
  point_transform(p, m);
  // The point lies 2 above the plane z = 1 and ends 2 below it, at -1. Without normalising the
  // plane first, the distance would be scaled wrongly.
  EXPECT_TRUE(vector_near(p, {1, 2, -1}));
}

TEST(Projection, DepthRunsFromNearToFar) {
  Matrix m;
  matrix_perspective_left_handed(m, PI / 2, 2.0f, 1.0f, 101.0f);
  const auto project = [&m](Vector p) {
    // w has to be computed before point_transform overwrites p. The division is done here because
    // point_transform leaves it out.
    const float w = p.x * m(0, 3) + p.y * m(1, 3) + p.z * m(2, 3) + m(3, 3);
    point_transform(p, m);
    return Vector{p.x / w, p.y / w, p.z / w};
  };
  EXPECT_TRUE(vector_near(project({0, 0, 1}), {0, 0, 0}));
  EXPECT_TRUE(vector_near(project({0, 0, 101}), {0, 0, 1}));
  // At depth 10 a 90 degree view reaches 10 up and, with aspect 2, 20 sideways. Depth is 101 / 100
  // x (1 - 1 / 10) = 0.909, far from linear.
  EXPECT_TRUE(vector_near(project({20, 10, 10}), {1, 1, 0.909f}, 1e-3f));  // corner of the view
  matrix_orthographic_left_handed(m, 8, 4, 2, 12);
  // Half of the 8 x 4 extent is 4 and 2, and 12 is the far plane. An orthographic matrix keeps w
  // at 1, so no division is needed.
  Vector p{4, -2, 12};
  point_transform(p, m);
  EXPECT_TRUE(vector_near(p, {1, -1, 1}));
}
