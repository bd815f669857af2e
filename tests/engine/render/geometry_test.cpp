/*
 * Checks the geometry helpers on small shapes whose answers can be worked out by hand: boxes,
 * spheres, planes, segments and a ray against a triangle. Most cases sit on a boundary, such as
 * touching faces, parallel lines or zero lengths, because that is where the helpers' conventions
 * show. Segment results are parameters along the segment, 0 at its start and 1 at its end, and
 * several functions return values outside that range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/bounding_box.h"
#include "engine/render/plane_math.h"
#include "engine/render/segment.h"
#include "engine/render/sphere.h"
#include "tests/support/math_near.h"

namespace {

BoundingBox box(Vector min, Vector max) {
  BoundingBox b;
  b.min = min;
  b.max = max;
  return b;
}

const BoundingBox UNIT = box({0, 0, 0}, {1, 1, 1});

}  // namespace

TEST(BoundingBox, GrowsFromEmpty) {
  BoundingBox b;
  EXPECT_TRUE(b.is_empty());
  b.add_point({2, 3, 4});
  EXPECT_TRUE(vector_near(b.min, {2, 3, 4}));
  EXPECT_TRUE(vector_near(b.max, {2, 3, 4}));
  b.add_point({0, 5, 4});
  EXPECT_TRUE(vector_near(b.min, {0, 3, 4}));
  EXPECT_TRUE(vector_near(b.max, {2, 5, 4}));
  // Merging an empty box must change nothing, and an empty box that merges another takes over its
  // bounds.
  const BoundingBox before = b;
  b.merge(BoundingBox{});
  EXPECT_TRUE(vector_near(b.min, before.min));
  BoundingBox empty;
  empty.merge(UNIT);
  EXPECT_TRUE(vector_near(empty.max, {1, 1, 1}));
  // NaN fails every ordered comparison, so a box with a NaN bound has to count as empty rather
  // than as valid.
  EXPECT_TRUE(box({0, 0, NAN}, {1, 1, 1}).is_empty());
  // b reaches only to x = 2 and the other box starts at 10, so the intersection has its minimum
  // above its maximum.
  b.intersect(box({10, 10, 10}, {11, 11, 11}));
  EXPECT_TRUE(b.is_empty());
}

TEST(BoundingBox, BoundsCount) {
  EXPECT_TRUE(UNIT.contains({1, 0.5f, 0}));
  EXPECT_FALSE(UNIT.contains({1.001f, 0.5f, 0}));
  EXPECT_TRUE(UNIT.overlaps(box({1, 0, 0}, {2, 1, 1})));     // touching faces
  EXPECT_TRUE(UNIT.overlaps(box({-1, -1, -1}, {2, 2, 2})));  // enclosing
  EXPECT_FALSE(UNIT.overlaps(box({1.5f, 0, 0}, {2, 1, 1})));
  Vector c;
  UNIT.center(c);
  EXPECT_TRUE(vector_near(c, {0.5f, 0.5f, 0.5f}));
}

TEST(Sphere, ContainsAndOverlaps) {
  const Sphere s{{0, 0, 0}, 2};
  EXPECT_TRUE(s.contains({0, 2, 0}));
  EXPECT_FALSE(s.contains({0, 2.1f, 0}));
  // The centres are 3 apart and the radii add up to 3, so touching counts as overlap; at 3.5 there
  // is a gap.
  EXPECT_TRUE(s.overlaps(Sphere{{3, 0, 0}, 1}));
  EXPECT_FALSE(s.overlaps(Sphere{{3.5f, 0, 0}, 1}));
}

TEST(PlaneMath, BoxCornersAlongTheNormal) {
  // The distance here is -y + z - 0.5: lowest at y = 1, z = 0 with -1.5, highest at y = 0, z = 1
  // with 0.5. The plane is not normalized first, so these are not true lengths; plane_normal does
  // scale the normal to length 1.
  const PlaneEquation p{0, -1, 1, -0.5f};
  Vector corner;
  EXPECT_FLOAT_EQ(plane_box_min_distance(p, UNIT, &corner), -1.5f);
  EXPECT_TRUE(vector_near(corner, {0, 1, 0}));
  float low = 0, high = 0;
  plane_box_range(p, UNIT, low, high);
  EXPECT_FLOAT_EQ(low, -1.5f);
  EXPECT_FLOAT_EQ(high, 0.5f);
  EXPECT_FLOAT_EQ(plane_box_max_distance(p, UNIT, &corner), 0.5f);
  EXPECT_TRUE(vector_near(corner, {1, 0, 1}));  // a zero component counts as positive
  Vector n;
  plane_normal(n, p);
  EXPECT_TRUE(vector_near(n, {0, -std::sqrt(0.5f), std::sqrt(0.5f)}));
}

TEST(Segment, CoordinateCrossings) {
  const Segment s{{0, 5, 1}, {4, 5, 3}};
  // 42 is a marker: if it is still there after a call, the function left t alone, as it must when
  // it returns 0 or -1.
  float t = 42;
  EXPECT_EQ(segment_at_x(t, s, 1), 1);
  EXPECT_FLOAT_EQ(t, 0.25f);
  t = 42;
  EXPECT_EQ(segment_at_y(t, s, 5), -1);  // constant and equal
  EXPECT_EQ(segment_at_y(t, s, 6), 0);   // constant and different
  EXPECT_EQ(t, 42.0f);
  // z runs from 1 to 3, so 7 lies at (7 - 1) / 2 = 3. The result is not clamped to the segment.
  EXPECT_EQ(segment_at_z(t, s, 7), 1);  // beyond p1
  EXPECT_FLOAT_EQ(t, 3.0f);
  // The direction is (4, 0, 2) and the offset from the start (2, 95, 1), which gives 10 / 20 =
  // 0.5; the distance in y plays no part.
  EXPECT_FLOAT_EQ(segment_project(s, {2, 100, 2}), 0.5f);
  // A segment of zero length projects to 0 instead of dividing by zero.
  EXPECT_EQ(segment_project(Segment{{1, 1, 1}, {1, 1, 1}}, {5, 5, 5}), 0.0f);
  Vector p;
  segment_point_at(p, s, 0.5f);
  EXPECT_TRUE(vector_near(p, {2, 5, 2}));
}

TEST(Segment, PlaneIntersection) {
  const PlaneEquation ground{0, 0, 1, 0};
  float t = 42;
  EXPECT_EQ(segment_plane_intersect(t, Segment{{0, 0, 2}, {0, 0, -2}}, ground), 1);
  EXPECT_FLOAT_EQ(t, 0.5f);
  // -1 means the segment lies in the plane, and 0 that it runs parallel to it without touching.
  EXPECT_EQ(segment_plane_intersect(t, Segment{{0, 0, 0}, {1, 0, 0}}, ground), -1);
  EXPECT_EQ(segment_plane_intersect(t, Segment{{0, 0, 1}, {1, 0, 1}}, ground), 0);
}

TEST(Segment, HitsBox) {
  // In the corner case the segment reaches x = 0 at two thirds of its length, where y is already
  // about 1.83 and so above the box. Comparing bounding boxes alone would report a hit.
  const struct {
    Segment s;
    bool hit;
  } cases[] = {
      {{{0.5f, 0.5f, 0.5f}, {5, 5, 5}}, true},             // starts inside
      {{{-1, 0.5f, 0.5f}, {2, 0.5f, 0.5f}}, true},         // passes through
      {{{-1, 2, 0.5f}, {2, 2, 0.5f}}, false},              // passes beside
      {{{-0.5f, -0.5f, 0.5f}, {0.5f, 1.5f, 0.5f}}, true},  // enters through the x = 0 face
      {{{-1, 0.5f, 0.5f}, {0.5f, 2.5f, 0.5f}}, false},     // boxes overlap, but it passes the corner
      {{{2, 0.5f, 0.5f}, {3, 0.5f, 0.5f}}, false},         // stops short
      {{{-1, 1, 0.5f}, {2, 1, 0.5f}}, true},               // grazes the top face
  };
  for (const auto& c : cases) EXPECT_EQ(segment_hits_box(c.s, UNIT), c.hit);
}

TEST(Segment, HitsSphereAlongItsWholeLine) {
  // Only the distance from the centre to the infinite line matters: 0 for the first segment, 2 for
  // the last, against a radius of 1.
  const Sphere s{{10, 0, 0}, 1};
  EXPECT_TRUE(segment_hits_sphere(Segment{{0, 0, 0}, {1, 0, 0}}, s));  // stops short, but its line passes
  EXPECT_TRUE(segment_hits_sphere(Segment{{9.5f, 0, 0}, {20, 5, 0}}, s));
  EXPECT_FALSE(segment_hits_sphere(Segment{{0, 2, 0}, {1, 2, 0}}, s));
}

TEST(RayTriangle, CullingAndSides) {
  const Vector v0{0, 0, 0}, v1{1, 0, 0}, v2{0, 1, 0};      // normal +z
  const Segment front{{0.2f, 0.2f, 1}, {0.2f, 0.2f, -1}};  // runs against the normal
  const Segment back{{0.2f, 0.2f, -1}, {0.2f, 0.2f, 1}};
  // A cull value of 1 accepts only segments running against the normal, -1 only those running
  // along it, and 0 both.
  const struct {
    const Segment* s;
    std::int32_t cull;
    std::int32_t hit;
  } cases[] = {{&front, 1, 1}, {&back, 1, 0}, {&front, 0, 1}, {&back, 0, 1}, {&front, -1, 0}, {&back, -1, 1}};
  for (const auto& c : cases) {
    float t = 0, u = 0, v = 0;
    EXPECT_EQ(ray_triangle_intersect(t, *c.s, v0, v1, v2, u, v, c.cull), c.hit) << "cull " << c.cull;
    if (c.hit) {
      EXPECT_FLOAT_EQ(t, 0.5f);
      EXPECT_FLOAT_EQ(u, 0.2f);
      EXPECT_FLOAT_EQ(v, 0.2f);
    }
  }
}

TEST(RayTriangle, MissesAndHitsBehindTheStart) {
  const Vector v0{0, 0, 0}, v1{1, 0, 0}, v2{0, 1, 0};
  float t = 0, u = 0, v = 0;
  // Here u + v = 1.6, past the triangle's far edge, although each is below 1 on its own.
  EXPECT_EQ(ray_triangle_intersect(t, Segment{{0.8f, 0.8f, 1}, {0.8f, 0.8f, -1}}, v0, v1, v2, u, v, 0), 0);
  EXPECT_EQ(ray_triangle_intersect(t, Segment{{0, 0, 1}, {1, 1, 1}}, v0, v1, v2, u, v, 0), 0);  // parallel
  // z goes from -1 to -2, so the plane is met at t = -1. Such a hit is still reported, and a
  // caller that wants only the segment has to check t itself.
  EXPECT_EQ(ray_triangle_intersect(t, Segment{{0.2f, 0.2f, -1}, {0.2f, 0.2f, -2}}, v0, v1, v2, u, v, 0), 1);
  EXPECT_FLOAT_EQ(t, -1.0f);
}
