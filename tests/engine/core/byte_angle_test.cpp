/*
 * These tests fix the rounding, wrapping and turning rules of two angle types: ByteAngle, which
 * splits a turn into 256 steps, and TurnAngle, which keeps a fraction of a turn from 0 up to but
 * not including 1. They also cover the functions that pick a compass direction between two grid
 * cells. The expected values sit mostly at the borders, where a change of rounding shows first.
 */
#include "engine/core/byte_angle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr float PI = 3.14159265f;
ByteAngle angle(int v) { return ByteAngle(static_cast<std::uint8_t>(v)); }
}  // namespace

TEST(ByteAngle, Conversions) {
  ByteAngle a;
  // Values are cut towards zero before they wrap: -0.01 is less than half a step and gives 0. NAN
  // must give 0 as well.
  struct Radians {
    float x;
    int raw;
  } radians[] = {{-0.01f, 0}, {PI, 128}, {2 * PI, 0}, {PI / 2, 64}, {-PI / 2, 192}, {100 * PI, 0}, {NAN, 0}};
  for (const auto& c : radians) {
    a.set_radians(c.x);
    EXPECT_EQ(a.raw(), c.raw) << c.x;
  }
  // 359.9 degrees is 255.9 steps and is cut to 255; -10 degrees is -7.1 steps, cut to -7, which
  // wraps to 249.
  struct Degrees {
    float x;
    int raw;
  } degrees[] = {{359.9f, 255}, {360, 0}, {90, 64}, {-10, 249}, {720.5f, 0}};
  for (const auto& c : degrees) {
    a.set_degrees(c.x);
    EXPECT_EQ(a.raw(), c.raw) << c.x;
  }
  EXPECT_FLOAT_EQ(angle(128).radians(), PI);
  EXPECT_FLOAT_EQ(angle(64).degrees(), 90.0f);
  a.set_turns(0.75f);
  EXPECT_EQ(a.raw(), 192);
  EXPECT_FLOAT_EQ(a.turns(), 0.75f);
}

TEST(ByteAngle, CompassDirections) {
  // Each direction covers 32 steps around its centre, with the upper border included: direction 0
  // runs from 241 through 0 to 16.
  struct Case {
    int raw, d;
  } cases[] = {{16, 0}, {17, 1}, {240, 7}, {241, 0}, {0, 0}, {128, 4}};
  for (const auto& c : cases) EXPECT_EQ(angle(c.raw).direction8(), c.d) << c.raw;
  ByteAngle a;
  // Direction 9 wraps to 1, which is 32 steps.
  a.set_direction8(9);
  EXPECT_EQ(a.raw(), 32);
}

TEST(ByteAngle, ArithmeticAndDistance) {
  // The distance goes the shorter way round, here 6 steps up to zero and 10 beyond it.
  EXPECT_EQ(angle(10).distance_to(angle(250)), 16);
  EXPECT_EQ(angle(250).distance_to(angle(10)), 16);
  EXPECT_EQ(angle(0).distance_to(angle(128)), 128);
  EXPECT_EQ(angle(10).minus(angle(20)).raw(), 246);
  EXPECT_EQ(angle(200).plus(angle(100)).raw(), 44);
  EXPECT_EQ(angle(0).negated().raw(), 0);
  EXPECT_EQ(angle(200).magnitude(), 56);
  EXPECT_TRUE(angle(5).at_least(angle(7)));
  EXPECT_FALSE(angle(7).at_least(angle(5)));
}

TEST(ByteAngle, TurnTowards) {
  ByteAngle a = angle(250);
  // The step limit of 8 takes 250 past zero to 2. The second call has exactly 8 left, lands on the
  // target and returns true.
  EXPECT_FALSE(a.turn_towards(angle(10), 8));
  EXPECT_EQ(a.raw(), 2);
  EXPECT_TRUE(a.turn_towards(angle(10), 8));
  EXPECT_EQ(a.raw(), 10);
  a = angle(0);  // exactly half a turn apart: numerically towards the target
  a.turn_towards(angle(128), 8);
  EXPECT_EQ(a.raw(), 8);
  a = angle(128);
  a.turn_towards(angle(0), 8);
  EXPECT_EQ(a.raw(), 120);
}

TEST(ByteAngle, SineAndCosineFromTheTable) {
  // The quarter turns are compared exactly; the loop below allows the other entries a small error.
  EXPECT_EQ(angle(64).sin(), 1.0f);
  EXPECT_EQ(angle(192).sin(), -1.0f);
  EXPECT_EQ(angle(0).cos(), 1.0f);
  EXPECT_EQ(angle(128).cos(), -1.0f);
  for (int v = 0; v < 256; ++v) {
    double r = v * 2 * 3.14159265358979 / 256;
    EXPECT_NEAR(angle(v).sin(), std::sin(r), 1e-6) << v;
    EXPECT_NEAR(angle(v).cos(), std::cos(r), 1e-6) << v;
  }
}

TEST(ByteAngle, FromVectorAndTangent) {
  ByteAngle a;
  a.set_from_vector(0, 1);
  EXPECT_EQ(a.raw(), 64);
  a.set_from_vector(-1, 0);
  EXPECT_EQ(a.raw(), 128);
  // The result stays between 0 and an eighth of a turn: a tangent of 5 is held at 32, a negative
  // one at 0.
  struct Case {
    float x;
    int raw;
  } tangents[] = {{0, 0}, {1, 32}, {5, 32}, {-1, 0}, {std::tan(10 * 2 * PI / 256), 10}};
  for (const auto& c : tangents) {
    a.set_from_tangent(c.x);
    EXPECT_EQ(a.raw(), c.raw) << c.x;
  }
}

TEST(GridDirections, EightAndSixteen) {
  // Rows grow downwards, so a negative dy points to direction 0. In the set of sixteen, 0 to 7 are
  // the same eight directions, and 8 + k lies between k and the next one: (5, -2) falls between 1
  // and 2 and gives 9.
  struct Case {
    int dx, dy, d8, d16;
  } cases[] = {
      {0, -5, 0, 0}, {0, 5, 4, 4},   {5, 0, 2, 2},   {-5, 0, 6, 6},  {3, -3, 1, 1},   {3, 3, 3, 3},
      {-3, 3, 5, 5}, {-3, -3, 7, 7}, {0, 0, 0, 8},   {2, -5, 0, 8},  {-2, -5, 0, 15}, {5, -2, 2, 9},
      {5, 2, 2, 10}, {2, 5, 4, 11},  {-2, 5, 4, 12}, {-5, 2, 6, 13}, {-5, -2, 6, 14}, {1, -6, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(direction8_between(10, 10, 10 + c.dx, 10 + c.dy), c.d8) << c.dx << "," << c.dy;
    EXPECT_EQ(direction16_between(10, 10, 10 + c.dx, 10 + c.dy), c.d16) << c.dx << "," << c.dy;
  }
}

TEST(TurnAngle, WrapsIntoOneTurn) {
  TurnAngle t;
  t.set_turns(-0.25f);
  EXPECT_FLOAT_EQ(t.turns(), 0.75f);
  t.set_degrees(450);
  EXPECT_FLOAT_EQ(t.turns(), 0.25f);
  t.set_radians(-PI);
  EXPECT_NEAR(t.turns(), 0.5f, 1e-6);
  // Adding 1 to so small a negative number rounds to exactly 1.0 in a float, which is outside the
  // allowed range.
  t.set_turns(-1e-9f);
  EXPECT_LT(t.turns(), 1.0f);
  t.set_direction8(3);
  EXPECT_FLOAT_EQ(t.turns(), 0.375f);
  // 0.97 of a turn is 7.76 eighths, which rounds to 8 and wraps to direction 0.
  t.set_turns(0.97f);
  EXPECT_EQ(t.direction8(), 0);
  t.set_from_vector(0, 1);
  EXPECT_NEAR(t.turns(), 0.25f, 1e-6);
  EXPECT_NEAR(t.sin(), 1.0f, 1e-6);
}

TEST(TurnAngle, DistanceAndTurning) {
  TurnAngle a, b;
  a.set_turns(0.9f);
  b.set_turns(0.1f);
  EXPECT_NEAR(a.distance_to(b), 0.2f, 1e-6);
  EXPECT_NEAR(a.plus(b).turns(), 0.0f, 1e-6);
  EXPECT_NEAR(b.minus(a).turns(), 0.2f, 1e-6);
  // The gap across zero is 0.2, so a step of 0.15 falls short at 0.05. The next call takes over
  // the target's value exactly, hence the plain comparison at the end.
  EXPECT_FALSE(a.turn_towards(b, 0.15f));
  EXPECT_NEAR(a.turns(), 0.05f, 1e-6);
  EXPECT_TRUE(a.turn_towards(b, 0.15f));
  EXPECT_EQ(a.turns(), b.turns());
}
