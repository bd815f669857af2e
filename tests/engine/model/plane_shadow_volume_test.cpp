// Shadow volumes: the cap of the triangles turned toward the light, side
// quads only along the border of that region (welded across texture seams),
// nothing for spot lights or vertex types without normals.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/vertex_records.h"
#include "engine/render/view3d.h"

namespace {

void put_position(Plane& p, std::int32_t i, const Vector& v) {
  std::uint32_t size = 0;
  std::memcpy(p.get_vertices(&size) + std::size_t(i) * size, &v, sizeof v);
}

// Vertices and triangles as given; type 1 unless told otherwise.
void build(Plane& p, const std::vector<Vector>& vertices, const std::vector<std::array<int, 3>>& triangles) {
  p.create(std::int32_t(vertices.size()), std::int32_t(triangles.size()), 1, 0);
  for (std::size_t i = 0; i < vertices.size(); ++i) put_position(p, std::int32_t(i), vertices[i]);
  for (std::size_t t = 0; t < triangles.size(); ++t)
    p.set_triangle(std::int32_t(t), 0, std::uint16_t(triangles[t][0]), std::uint16_t(triangles[t][1]),
                   std::uint16_t(triangles[t][2]));
}

// A light shining along `direction` (heading and pitch of the light's angles).
void aim(Light& light, std::int32_t type, const Vector& direction) {
  light.set_type(type);
  light.heading = std::atan2(direction.y, direction.x);
  light.pitch = std::asin(-direction.z / length(direction));
}

// A cube of 24 vertices, each face with its own four (as a texture layout
// splits them), wound so that the normal (b - a) x (c - b) points outwards.
void cube(Plane& p) {
  std::vector<Vector> v;
  std::vector<std::array<int, 3>> t;
  const Vector faces[6][4] = {
      {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},  // top
      {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},  // bottom
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}},  // -x
      {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},  // +x
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},  // -y
      {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},  // +y
  };
  for (int f = 0; f < 6; ++f) {
    const int base = int(v.size());
    for (const Vector& corner : faces[f]) v.push_back(corner);
    t.push_back({base, base + 1, base + 2});
    t.push_back({base, base + 2, base + 3});
  }
  build(p, v, t);
}

class ShadowVolumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, 99, 99);
    view.update_matrices();
  }
  ShadowVolume volume_of(Plane& p, Light& light) {
    ShadowVolume out;
    p.build_shadow_volume(view, light, out, matrix);
    return out;
  }
  View3D view;
  Light light;
  Matrix matrix;
};

TEST_F(ShadowVolumeTest, OneLitTriangleGivesItsCapAndThreeExtrudedQuads) {
  Plane p;
  // Normal (B - A) x (C - B) points down: turned toward a light from below.
  build(p, {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}}, {{0, 1, 2}});
  aim(light, Light::DIRECTIONAL, {0, 0, 1});
  const ShadowVolume v = volume_of(p, light);
  EXPECT_EQ(v.triangle_count, 7u);
  EXPECT_EQ(v.vertex_count, 6u);
  EXPECT_FALSE(v.eye_inside);
  ASSERT_NE(v.vertices, nullptr);
  ASSERT_NE(v.indices, nullptr);
  // Three copies stay, three are pushed the far distance along the light.
  const auto* out = static_cast<const Vertex1*>(v.vertices);
  std::multiset<float> heights;
  for (std::uint32_t i = 0; i < v.vertex_count; ++i) {
    heights.insert(out[i].position.z);
    EXPECT_EQ(out[i].colour, 0xFF000000u);
  }
  EXPECT_EQ(heights.count(0.0f), 3u);
  EXPECT_EQ(heights.count(view.far), 3u);
  for (std::uint32_t i = 0; i < 3 * v.triangle_count; ++i) EXPECT_LT(v.indices[i], v.vertex_count);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(matrix.m[i], IDENTITY_MATRIX.m[i]);
}

TEST_F(ShadowVolumeTest, ClosedMeshGetsSideQuadsOnlyOnTheBorder) {
  Plane p;
  cube(p);
  // Lights the top, -x and -y faces: a border of six welded edges.
  Vector direction{0.3f, 0.2f, -1.0f};
  vector_normalize(direction);
  aim(light, Light::DIRECTIONAL, direction);
  const ShadowVolume v = volume_of(p, light);
  EXPECT_EQ(v.triangle_count, 6u + 2u * 6u);
  EXPECT_EQ(v.vertex_count, 7u + 6u);  // the lit corners, then the border's extruded ones
}

// The shared edge cancels; the four border edges, each in the direction its
// triangle gave it, are extruded in the order (first, second number).
TEST_F(ShadowVolumeTest, TheBorderIsExtrudedInEdgeOrder) {
  Plane p;
  build(p, {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {10, 10, 0}}, {{0, 1, 2}, {2, 1, 3}});
  aim(light, Light::DIRECTIONAL, {0, 0, 1});
  const ShadowVolume v = volume_of(p, light);
  ASSERT_EQ(v.triangle_count, 10u);
  ASSERT_NE(v.indices, nullptr);
  // Border (0, 2), (1, 0), (2, 3), (3, 1); output vertices 4 to 7 are the
  // extruded 0, 2, 1, 3, numbered as first met.
  const std::vector<std::uint16_t> want = {0, 1, 2, 2, 1, 3, 0, 2, 4, 2, 5, 4, 1, 0, 6,
                                           0, 4, 6, 2, 3, 5, 3, 7, 5, 3, 1, 7, 1, 6, 7};
  EXPECT_EQ(std::vector<std::uint16_t>(v.indices, v.indices + 30), want);
}

TEST_F(ShadowVolumeTest, WeldedSeamAddsNoBorderEdge) {
  Plane p;
  // One square of two triangles whose shared edge has duplicated vertices.
  build(p, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {{0, 2, 1}, {3, 5, 4}});
  aim(light, Light::DIRECTIONAL, {0, 0, 1});
  const ShadowVolume v = volume_of(p, light);
  EXPECT_EQ(v.triangle_count, 2u + 2u * 4u);
  EXPECT_EQ(v.vertex_count, 8u);
}

TEST_F(ShadowVolumeTest, NoVolumeForSpotLightsOrPlanesWithoutNormals) {
  Plane lit;
  build(lit, {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}}, {{0, 1, 2}});
  aim(light, Light::SPOT, {0, 0, 1});
  ShadowVolume v = volume_of(lit, light);
  EXPECT_EQ(v.triangle_count, 0u);
  EXPECT_EQ(v.vertices, nullptr);

  aim(light, Light::DIRECTIONAL, {0, 0, 1});
  Plane coloured(5, false);
  build(coloured, {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}}, {{0, 1, 2}});
  v = volume_of(coloured, light);
  EXPECT_EQ(v.triangle_count, 0u);
  EXPECT_EQ(v.indices, nullptr);
}

TEST_F(ShadowVolumeTest, BonePlacedPlaneTakesTheLightIntoItsSpace) {
  Plane p;
  p.create(3, 1, 1, 1);
  const Vector corners[3] = {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}};
  for (int i = 0; i < 3; ++i) put_position(p, i, corners[i]);
  p.set_triangle(0, 0, 0, 1, 2);
  // Turned upside down: the down-facing triangle now faces up, away from a light below.
  p.get_bone(0)->local = IDENTITY_MATRIX;
  p.get_bone(0)->local(1, 1) = -1.0f;
  p.get_bone(0)->local(2, 2) = -1.0f;
  p.get_bone(0)->local(3, 2) = 50.0f;
  p.get_bone(0)->invalidate();
  aim(light, Light::DIRECTIONAL, {0, 0, 1});
  EXPECT_EQ(volume_of(p, light).triangle_count, 0u);
  EXPECT_EQ(matrix(3, 2), 50.0f);
  aim(light, Light::DIRECTIONAL, {0, 0, -1});
  EXPECT_EQ(volume_of(p, light).triangle_count, 7u);
}

}  // namespace
