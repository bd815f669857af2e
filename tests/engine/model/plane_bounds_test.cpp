// Bounding sphere, level-of-detail choice by camera distance, and the
// segment test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/matrix_math.h"
#include "engine/render/segment.h"
#include "engine/render/view3d.h"

namespace {

void put_position(Plane& p, std::int32_t i, const Vector& v) {
  std::uint32_t size = 0;
  std::memcpy(p.get_vertices(&size) + std::size_t(i) * size, &v, sizeof v);
}

TEST(PlaneBoundsTest, SphereAroundTheBoxOfThePositions) {
  Plane p;
  p.create(0, 0, 0, 1);
  Sphere s;
  p.compute_bounds(s);
  EXPECT_EQ(s.radius, 0.0f);
  p.add_vertices(1);
  put_position(p, 0, {3, 4, 5});
  p.compute_bounds(s);
  EXPECT_EQ(s.center.x, 3.0f);
  EXPECT_EQ(s.center.z, 5.0f);
  EXPECT_EQ(s.radius, 0.0f);
  p.add_vertices(2);
  put_position(p, 1, {-3, 4, 5});
  put_position(p, 2, {3, 0, 5});
  p.compute_bounds(s);
  EXPECT_FLOAT_EQ(s.center.x, 0.0f);
  EXPECT_FLOAT_EQ(s.center.y, 2.0f);
  EXPECT_FLOAT_EQ(s.radius, std::sqrt(13.0f));
}

// An actor plane with levels 1 and 2, seen by a camera at the origin.
class PlaneLodTest : public ::testing::Test {
 protected:
  PlaneLodTest() {
    view.init();
    view.get_camera()->local = IDENTITY_MATRIX;
    view.get_camera()->invalidate();
    plane.create(0, 0, 0, 1);
    plane.kind = Plane::KIND_ACTOR;
    level1 = plane.new_lod(1);
    level2 = plane.new_lod(2);
    plane.set_lod(2, 100.0f);
    plane.set_owner(&actor);
  }
  std::int32_t level_at(float distance) {
    actor.set_position_vector({distance, 0, 0});
    return plane.lod_level_for_view(view);
  }
  View3D view;
  Actor actor;
  Plane plane;
  Plane* level1 = nullptr;
  Plane* level2 = nullptr;
};

TEST_F(PlaneLodTest, LevelsDoubleTheirDistanceAndMissingOnesFallBack) {
  struct Row {
    float distance;
    std::int32_t level, resolved;
  };
  for (const Row row : {Row{99, 0, 0}, Row{100, 1, 1}, Row{200, 2, 2}, Row{400, 3, 2}, Row{800, 4, 2}}) {
    std::int32_t level = level_at(row.distance);
    EXPECT_EQ(level, row.level) << row.distance;
    if (level == 0) continue;
    Plane* drawn = plane.get_lod(level, true);
    EXPECT_EQ(level, row.resolved) << row.distance;
    EXPECT_EQ(drawn, row.resolved == 1 ? level1 : level2);
  }
  std::int32_t three = 3;
  EXPECT_EQ(plane.get_lod(three, false), nullptr);
  EXPECT_EQ(three, 3);
}

TEST_F(PlaneLodTest, OnlyActorPlanesInViewsThatUseDetailChangeLevel) {
  view.lod_off = 1;
  EXPECT_EQ(level_at(800), 0);
  view.lod_off = 0;
  plane.kind = Plane::KIND_TERRAIN;
  EXPECT_EQ(level_at(800), 0);
}

// Two parallel triangles facing -x (normals toward the segment's start),
// at x = 3 and x = 7 on a segment from x = 0 to x = 10.
class PlaneRayTest : public ::testing::Test {
 protected:
  PlaneRayTest() {
    plane.create(6, 2, 2, 1);
    for (int k = 0; k < 2; ++k) {
      const float x = k == 0 ? 7.0f : 3.0f;  // the nearer one second
      put_position(plane, 3 * k, {x, -1, -1});
      put_position(plane, 3 * k + 1, {x, -1, 5});
      put_position(plane, 3 * k + 2, {x, 5, -1});
      plane.set_triangle(k, k, std::uint16_t(3 * k), std::uint16_t(3 * k + 1), std::uint16_t(3 * k + 2));
    }
  }
  std::int32_t hit(const Segment& s, float* t_out = nullptr) {
    float t = -1.0f;
    const std::int32_t index = plane.intersect_ray(t, s);
    if (t_out) *t_out = t;
    return index;
  }
  Plane plane;
  const Segment forward{{0, 0, 0}, {10, 0, 0}};
  const Segment backward{{10, 0, 0}, {0, 0, 0}};
};

TEST_F(PlaneRayTest, NearestHitAlongTheSegmentWins) {
  float t = 0;
  EXPECT_EQ(hit(forward, &t), 2);
  EXPECT_FLOAT_EQ(t, 0.3f);
  EXPECT_EQ(hit(Segment{{0, 0, 0}, {2, 0, 0}}), 0);       // ends before both
  EXPECT_EQ(hit(Segment{{8, 0, 0}, {10, 0, 0}}), 0);      // starts behind both
  EXPECT_EQ(hit(Segment{{5, 0, 0}, {10, 0, 0}}, &t), 1);  // only the far one ahead
  EXPECT_FLOAT_EQ(t, 0.4f);
}

TEST_F(PlaneRayTest, EqualHitsGoToTheLowerElement) {
  put_position(plane, 3, {7, -1, -1});
  put_position(plane, 4, {7, -1, 5});
  put_position(plane, 5, {7, 5, -1});
  EXPECT_EQ(hit(forward), 1);
}

TEST_F(PlaneRayTest, SideModesChooseTheCountedDirection) {
  struct Row {
    std::uint32_t side;
    std::int32_t forward_hit, backward_hit;
  };
  // Backward the segment runs along the normals and meets the x = 7 triangle first.
  for (const Row row : {Row{0, 2, 0}, Row{1, 0, 1}, Row{2, 2, 1}, Row{3, 0, 0}}) {
    plane.materials[0].side_mode = plane.materials[1].side_mode = row.side;
    EXPECT_EQ(hit(forward), row.forward_hit) << row.side;
    EXPECT_EQ(hit(backward), row.backward_hit) << row.side;
  }
}

TEST_F(PlaneRayTest, BoneZeroPlacesUnbakedPlanesAndSkinnedTypesAreNeverHit) {
  Matrix moved = IDENTITY_MATRIX;
  matrix_set_translation(moved, Vector{1, 0, 0});
  plane.get_transform()->local = moved;
  plane.get_transform()->invalidate();
  float t = 0;
  EXPECT_EQ(hit(forward, &t), 2);
  EXPECT_FLOAT_EQ(t, 0.4f);
  plane.baked = 1;
  EXPECT_EQ(hit(forward, &t), 2);
  EXPECT_FLOAT_EQ(t, 0.3f);
  plane.set_line(0, 0, 0, 1);  // lines are never hit
  plane.set_line(1, 0, 3, 4);
  EXPECT_EQ(hit(forward), 0);
  for (std::int32_t type : {8, 9}) {
    Plane skinned(type, false);
    skinned.create(3, 1, 1, 1);
    skinned.set_triangle(0, 0, 0, 1, 2);
    float u = 0;
    EXPECT_EQ(skinned.intersect_ray(u, forward), 0) << type;
  }
}

}  // namespace
