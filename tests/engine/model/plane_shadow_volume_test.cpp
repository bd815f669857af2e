// Shadow volumes: the cap of the triangles turned toward the light, side
// quads only along the border of that region (welded across texture seams),
// nothing for spot lights or vertex types without normals; on awkward
// meshes, exactly the volume of the plain sorted-edge-set algorithm.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/matrix_math.h"
#include "engine/render/rotation_math.h"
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

namespace {

// The volume as the plain algorithm makes it: a sorted edge set toggled
// triangle by triangle, then the border extruded in set order and the
// vertices numbered as first met.
struct PlainVolume {
  std::vector<std::uint16_t> indices;
  std::vector<Vector> positions;
};

PlainVolume plain_volume(const std::vector<Vector>& v, const std::vector<std::array<int, 3>>& triangles,
                         const Vector& direction, float far) {
  const auto n = int(v.size());
  std::vector<int> weld(v.size());
  for (int i = 0; i < n; ++i) {
    int j = 0;
    while (j < i && std::memcmp(&v[std::size_t(j)], &v[std::size_t(i)], sizeof(Vector)) != 0) ++j;
    weld[std::size_t(i)] = j;
  }
  std::vector<std::pair<int, int>> set;
  std::vector<int> out;
  const auto toggle = [&](int p, int q) {
    for (const auto& e : {std::pair{q, p}, std::pair{p, q}})
      if (const auto at = std::find(set.begin(), set.end(), e); at != set.end()) {
        set.erase(at);
        return;
      }
    set.insert(std::lower_bound(set.begin(), set.end(), std::pair{p, q}), std::pair{p, q});
  };
  for (const auto& t : triangles) {
    const int a = weld[std::size_t(t[0])], b = weld[std::size_t(t[1])], c = weld[std::size_t(t[2])];
    if (a == b || b == c || a == c) continue;
    const Vector& A = v[std::size_t(a)];
    const Vector& B = v[std::size_t(b)];
    const Vector& C = v[std::size_t(c)];
    Vector normal;
    cross_product(normal, Vector{B.x - A.x, B.y - A.y, B.z - A.z}, Vector{C.x - B.x, C.y - B.y, C.z - B.z});
    if (dot_product(normal, direction) >= 0.0000001f) continue;
    toggle(b, a), toggle(c, b), toggle(a, c);
    out.insert(out.end(), {a, b, c});
  }
  if (set.empty()) return {};
  for (const auto& [p, q] : set) out.insert(out.end(), {p, q, p + n, q, q + n, p + n});
  PlainVolume plain;
  std::vector<int> number(std::size_t(2 * n), -1);
  for (const int i : out) {
    if (number[std::size_t(i)] < 0) {
      number[std::size_t(i)] = int(plain.positions.size());
      const Vector& p = v[std::size_t(i < n ? i : i - n)];
      plain.positions.push_back(i < n ? p : Vector{p.x + direction.x * far, p.y + direction.y * far, p.z + direction.z * far});
    }
    plain.indices.push_back(std::uint16_t(number[std::size_t(i)]));
  }
  return plain;
}

void expect_plain_volume(const ShadowVolume& got, const PlainVolume& want) {
  ASSERT_EQ(got.triangle_count, want.indices.size() / 3);
  if (want.indices.empty()) return;
  EXPECT_EQ(std::vector<std::uint16_t>(got.indices, got.indices + want.indices.size()), want.indices);
  ASSERT_EQ(got.vertex_count, want.positions.size());
  const auto* out = static_cast<const Vertex1*>(got.vertices);
  for (std::size_t i = 0; i < want.positions.size(); ++i) {
    EXPECT_EQ(out[i].position.x, want.positions[i].x) << i;
    EXPECT_EQ(out[i].position.y, want.positions[i].y) << i;
    EXPECT_EQ(out[i].position.z, want.positions[i].z) << i;
  }
}

// Meshes the kit's bodies never have, where only the toggling's exact
// rules decide: an edge shared by three triangles in both directions, two
// triangles running along one edge the same way, a welded seam, a line and
// a triangle welded flat; each lit from several sides, the plane reused
// with its vertices moved (as a posed body's are from frame to frame).
TEST_F(ShadowVolumeTest, AwkwardMeshesGiveThePlainAlgorithmsVolume) {
  std::vector<Vector> v = {{0, 0, 0},  {10, 0, 0}, {5, 8, 1},  {5, -8, 2}, {5, 0, 9},   {5, 3, -7},
                           {0, 0, 0},  {20, 4, 0}, {14, 9, 3}, {3, 3, 3},  {10, 0, 0},  {12, -6, 5}};
  const std::vector<std::array<int, 3>> triangles = {
      {0, 1, 2}, {0, 1, 3}, {1, 0, 4}, {0, 1, 5}, {6, 7, 8}, {1, 8, 7}, {10, 11, 7}, {0, 6, 9}, {2, 4, 5}, {3, 5, 11}};
  Plane p;
  build(p, v, triangles);
  p.set_line(1, 0, 0, 1);  // a line: no triangle
  std::vector<std::array<int, 3>> plain_triangles = triangles;
  plain_triangles[1] = {0, 0, 1};      // skipped as a triangle welded flat
  for (int frame = 0; frame < 3; ++frame) {
    for (const Vector& d : {Vector{0, 0, 1}, Vector{0.6f, -0.3f, -0.74f}, Vector{-0.8f, 0.5f, 0.33f}}) {
      Vector direction = d;
      vector_normalize(direction);
      aim(light, Light::DIRECTIONAL, direction);
      Matrix m;
      matrix_view_from_angles(m, light.heading, light.pitch, 0.0f, 0.0f);
      matrix_get_z_axis(direction, m);  // exactly as the builder reads it
      const ShadowVolume got = volume_of(p, light);
      const PlainVolume want = plain_volume(v, plain_triangles, direction, view.far);
      SCOPED_TRACE(::testing::Message() << "frame " << frame << ", light " << d.x << " " << d.y << " " << d.z);
      expect_plain_volume(got, want);
    }
    // The next frame's pose: every vertex moved, the welded ones alike.
    for (std::size_t i = 0; i < v.size(); ++i) {
      v[i] = Vector{v[i].x * 0.9f + float(frame), v[i].y + v[i].z * 0.3f, v[i].z - v[i].x * 0.2f};
      put_position(p, std::int32_t(i), v[i]);
    }
  }
}

// The builder keeps each mesh's edges between requests and may share them
// between meshes of one shape (a crowd of one model); a mesh whose triangles
// change must get its own again at its next volume, and the other keeps its.
TEST_F(ShadowVolumeTest, MeshesOfOneShapeShareTheirEdgesUntilOneChanges) {
  const std::vector<Vector> v = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}, {0, 0, 0}};  // 4 welds to 0
  std::vector<std::array<int, 3>> triangles = {{0, 2, 1}, {4, 1, 3}, {1, 2, 3}, {0, 3, 2}};
  Plane first, second;
  build(first, v, triangles);
  build(second, v, triangles);
  Vector direction{0.3f, -0.5f, -0.8f};
  vector_normalize(direction);
  aim(light, Light::DIRECTIONAL, direction);
  Matrix m;
  matrix_view_from_angles(m, light.heading, light.pitch, 0.0f, 0.0f);
  matrix_get_z_axis(direction, m);
  expect_plain_volume(volume_of(first, light), plain_volume(v, triangles, direction, view.far));
  expect_plain_volume(volume_of(second, light), plain_volume(v, triangles, direction, view.far));
  ASSERT_NE(second.shadow_topology, nullptr);

  for (const auto& turned : {std::array<int, 3>{4, 3, 1}, std::array<int, 3>{1, 2, 0}}) {
    triangles[1] = turned;
    second.set_triangle(1, 0, std::uint16_t(turned[0]), std::uint16_t(turned[1]), std::uint16_t(turned[2]));
    const PlainVolume want = plain_volume(v, triangles, direction, view.far);
    ASSERT_FALSE(want.indices.empty());
    expect_plain_volume(volume_of(second, light), want);
  }
  expect_plain_volume(volume_of(first, light), plain_volume(v, {{0, 2, 1}, {4, 1, 3}, {1, 2, 3}, {0, 3, 2}}, direction, view.far));
}

}  // namespace
