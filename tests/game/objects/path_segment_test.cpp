// Track path segments: ends, lengths by chords, and positions along a path
// that holds segments of length 0, however far along.
#include "game/objects/path_segment.h"

#include <gtest/gtest.h>

using platform::Vector;

namespace {

// The tolerance is absolute and applies to each coordinate on its own.
void expect_near(const Vector& got, const Vector& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

}  // namespace

TEST(PathSegment, LinesAndCurvesRunFromStartToEnd) {
  // The difference is (30, -40, 0), a 3-4-5 triangle, so the line is exactly 50 long.
  const Vector p{1, 2, 3}, q{31, -38, 3};
  LineSegment line;
  line.init(p, q);
  EXPECT_FLOAT_EQ(line.length, 50.0f);
  CurveSegment curve;
  // The order is start, its control point, end, its control point. The first control lies off the
  // chord, which makes the curve longer than the line.
  curve.init(p, {1, 40, 10}, q, {50, -38, 3});
  for (const PathSegment* s : {static_cast<const PathSegment*>(&line), static_cast<const PathSegment*>(&curve)}) {
    expect_near(s->point_at(0.0f), p);
    expect_near(s->point_at(1.0f), q);
  }
  EXPECT_GT(curve.length, 50.0f);
}

TEST(PathSegment, ControlsOnTheChordGiveTheLineLength) {
  // The controls lie at one third and two thirds of the chord, so the curve runs straight at an
  // even speed and half the length falls at parameter 0.5.
  const Vector p{0, 0, 0}, q{90, 120, 30};
  CurveSegment curve;
  curve.init(p, {30, 40, 10}, q, {60, 80, 20});
  LineSegment line;
  line.init(p, q);
  EXPECT_NEAR(curve.length, line.length, 1e-2f);
  EXPECT_NEAR(path_parameter_at(curve, line.length / 2), 0.5f, 1e-3f);
}

TEST(PathSegment, APointToItselfHasNoLengthAndNoParameterFault) {
  LineSegment line;
  line.init({5, 5, 5}, {5, 5, 5});
  EXPECT_EQ(line.length, 0.0f);
  // There is no direction to normalise, so the tangent is zero instead of a division by the length
  // 0.
  expect_near(line.tangent_at(0.5f), {0, 0, 0});
  EXPECT_EQ(path_parameter_at(line, 0.0f), 0.0f);
  CurveSegment dot;
  dot.init({1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1});
  EXPECT_EQ(path_parameter_at(dot, 3.0f), 0.0f);
}

TEST(PathSegment, PositionsWrapAndPassOverEmptySegments) {
  LineSegment a, empty, b;
  a.init({0, 0, 0}, {10, 0, 0});
  empty.init({10, 0, 0}, {10, 0, 0});
  b.init({10, 0, 0}, {0, 0, 0});
  const std::vector<PathSegment*> path{&a, &empty, &b};
  // One lap is 10 + 0 + 10 = 20. From segment 1, 25 leaves 5 after a lap; 10 is the end of a,
  // which counts as the start of b, past the empty segment. From segment 3, -1 goes back into a at
  // 9. One million is 50000 whole laps, leaving 3.
  struct Case { std::int32_t seg; float pos; std::int32_t want_seg; float want_pos; };
  for (const Case& c : {Case{1, 10.0f, 3, 0.0f}, Case{1, 25.0f, 1, 5.0f}, Case{3, -1.0f, 1, 9.0f},
                        Case{1, 1e6f + 3.0f, 1, 3.0f}, Case{2, 0.0f, 3, 0.0f}}) {
    std::int32_t s = c.seg;
    float p = c.pos;
    ASSERT_TRUE(path_normalize_position(path, s, p)) << c.seg << " " << c.pos;
    EXPECT_EQ(s, c.want_seg) << c.seg << " " << c.pos;
    EXPECT_NEAR(p, c.want_pos, 1e-2f) << c.seg << " " << c.pos;
  }
  // Whole laps of any size come off at once, onto a place on the path.
  for (const float far : {1e30f, -1e30f, 3.4e38f, -3.4e38f}) {
    std::int32_t s = 1;
    // At this size a float does not change when 20 is taken off, so removing laps one by one would
    // never end.
    float p = far;
    ASSERT_TRUE(path_normalize_position(path, s, p)) << far;
    ASSERT_GE(s, 1) << far;
    ASSERT_LE(s, 3) << far;
    EXPECT_GE(p, 0.0f) << far;
    EXPECT_LT(p, path[static_cast<std::size_t>(s - 1)]->length) << far;
  }
  const std::vector<PathSegment*> flat{&empty, &empty};
  std::int32_t s = 1;
  float p = 4.0f;
  EXPECT_FALSE(path_normalize_position(flat, s, p)) << "a path of length 0 is refused";
  EXPECT_FALSE(path_normalize_position({}, s, p));
  // Segments count from 1, and a refused path leaves the caller's segment number as it was.
  EXPECT_EQ(s, 1);
}
