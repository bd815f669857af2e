// Building and editing planes: creation and growth, element kinds, change
// marks, material runs, strips, vertex-type conversion, linked planes and
// the bounds on growth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/vertex_formats.h"
#include "tests/support/box_recorder.h"

namespace {

// A type-1 vertex: position, normal, colour, u, v.
struct Vertex1 {
  float x, y, z, nx, ny, nz;
  std::uint32_t colour;
  float u, v;
};
static_assert(sizeof(Vertex1) == 36);

void put_vertex(Plane& p, std::int32_t i, const Vertex1& v) {
  std::uint32_t size = 0;
  std::memcpy(p.get_vertices(&size) + std::size_t(i) * size, &v, sizeof v);
}

template <typename T>
T read_at(const Plane& p, std::int32_t i, std::uint32_t offset) {
  std::uint32_t size = 0;
  T out;
  std::memcpy(&out, p.get_vertices(&size) + std::size_t(i) * size + offset, sizeof out);
  return out;
}

// Three elements of materials `m` over three materials.
void make_three(Plane& p, const std::uint16_t (&m)[3]) {
  p.create(9, 3, 3, 1);
  for (std::int32_t e = 0; e < 3; ++e)
    p.set_triangle(e, m[e], std::uint16_t(3 * e), std::uint16_t(3 * e + 1), std::uint16_t(3 * e + 2));
}

TEST(PlaneBuildTest, CreateGivesCountsCapacitiesAndAnOwnedBone) {
  Plane p;
  p.create(4, 2, 1, 1);
  EXPECT_EQ(p.vertex_count, 4);
  EXPECT_EQ(p.element_count, 2);
  EXPECT_EQ(p.material_count, 1);
  EXPECT_EQ(p.vertex_capacity, 35);
  EXPECT_EQ(p.element_capacity, 9);
  EXPECT_EQ(p.material_capacity, 8);
  EXPECT_EQ(p.bone_count, 1);
  EXPECT_EQ(p.owns_bones, 1);
  EXPECT_NE(p.get_transform(), nullptr);
  EXPECT_EQ(p.get_bone(1), nullptr);
  EXPECT_EQ(p.materials[0].diffuse, DEFAULT_MATERIAL_COLOR);
  EXPECT_EQ(p.reflection_stages[0], -1);
  EXPECT_EQ(p.add_vertices(31), 4);  // fits the capacity: no regrowth
  EXPECT_EQ(p.vertex_capacity, 35);
  p.clear();
  EXPECT_EQ(p.vertex_count + p.element_count + p.material_count, 0);
  EXPECT_EQ(p.vertex_capacity, 35);
  EXPECT_EQ(p.bone_count, 1);
}

TEST(PlaneBuildTest, ElementKindFollowsItsEmptyIndexSlots) {
  Plane p;
  p.create(8, 3, 1, 1);
  p.set_point(0, 0, 5);
  EXPECT_EQ(p.has_lines, 1);
  p.set_line(1, 0, 5, 6);
  p.set_triangle(2, 0, 5, 6, 7);
  EXPECT_EQ(element_primitive_type(p.elements.data(), 0), 1);
  EXPECT_EQ(element_primitive_type(p.elements.data(), 1), 2);
  EXPECT_EQ(element_primitive_type(p.elements.data(), 2), 4);
}

TEST(PlaneBuildTest, MarkChangedSetsTheMarksOfEachBit) {
  struct Row {
    std::uint32_t flags;
    std::uint8_t changed, opaque;
    bool keeps_runs;
  };
  for (const Row row : {Row{1, 1, 255, true}, Row{2, 1, 1, true}, Row{4, 1, 1, false}, Row{8, 0, 1, true},
                        Row{Plane::CHANGED_ALL, 1, 255, false}}) {
    Plane p;
    make_three(p, {0, 1, 2});
    p.sort_triangles_by_material(false);
    p.changed = 0;
    p.change_flags = 0;
    p.opaque_state = 1;
    p.mark_changed(row.flags);
    EXPECT_EQ(p.change_flags, row.flags);
    EXPECT_EQ(p.changed, row.changed) << row.flags;
    EXPECT_EQ(p.opaque_state, row.opaque) << row.flags;
    EXPECT_EQ(!p.run_ends.empty(), row.keeps_runs) << row.flags;
  }
}

TEST(PlaneBuildTest, SortingGroupsElementsByMaterialWithRunEnds) {
  Plane p;
  make_three(p, {2, 0, 2});
  p.sort_triangles_by_material(true);
  EXPECT_EQ(std::vector<std::uint16_t>(p.element_materials.begin(), p.element_materials.end()),
            (std::vector<std::uint16_t>{0, 2, 2}));
  EXPECT_EQ(p.element(0)[0], 3);  // the element of material 0 moved first
  EXPECT_EQ(p.element(1)[0], 0);  // the others kept their order
  EXPECT_EQ(p.element_capacity, 3);
  EXPECT_EQ(p.run_ends, (std::vector<std::uint16_t>{1, 1, 3}));
  // Material 1 has no elements: its range stays (vertex count - 1, 0).
  EXPECT_EQ(p.vertex_ranges, (std::vector<std::uint16_t>{3, 5, 8, 0, 0, 8}));
}

TEST(PlaneBuildTest, RunsWithoutSortingEndAfterEachMaterialsLastElement) {
  Plane p;
  make_three(p, {1, 0, 1});
  p.sort_triangles_by_material(false);
  EXPECT_EQ(p.element_materials[0], 1);  // nothing moved
  EXPECT_EQ(p.run_ends[0], 2);
  EXPECT_EQ(p.run_ends[1], 3);
  Plane one;
  one.create(3, 1, 3, 1);
  one.sort_triangles_by_material(true);
  EXPECT_TRUE(one.run_ends.empty());
  EXPECT_TRUE(one.vertex_ranges.empty());
}

TEST(PlaneBuildTest, StripsStackUpPerMaterial) {
  Plane p;
  p.create(0, 0, 3, 1);
  EXPECT_EQ(p.use_strips(true), 0);  // nothing stored yet
  EXPECT_EQ(p.strips_in_use, 0);
  EXPECT_EQ(p.add_strip(2, 3), 0);  // 5 indices at 0
  for (int i = 0; i < 5; ++i) p.strip_indices[std::size_t(i)] = std::uint16_t(20 + i);
  EXPECT_EQ(p.add_strip(0, 2), 0);  // 4 indices before material 2's
  EXPECT_EQ(p.strip_indices[4], 20);
  EXPECT_EQ(p.add_strip(0, 1), 2);  // extends material 0: rewrites its last two
  EXPECT_EQ(p.strip_index_count, 10);
  EXPECT_EQ(p.strip_indices[5], 20);
  EXPECT_EQ(p.strip_total, 6);
  EXPECT_EQ(p.use_strips(true), 1);
  EXPECT_EQ(p.change_flags & Plane::CHANGED_ELEMENTS, Plane::CHANGED_ELEMENTS);
  const std::int32_t first = p.add_materials(5);
  for (std::int32_t m = first; m < first + 5; ++m) EXPECT_EQ(p.strip_lengths[std::size_t(m)], 0);
  p.reset_strips(true);
  EXPECT_EQ(p.strips_available + p.strips_in_use + p.strip_index_capacity, 0);
}

class PlaneVertexTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = renderer.vertex_shaders_usable;
    plane.vertex_type = 1;
    plane.create(10, 1, 1, 1);
    for (std::int32_t i = 0; i < 10; ++i)
      put_vertex(plane, i, Vertex1{float(i), 2, 3, 0, 0, 1, 0xFF112233u, 0.25f, 0.75f});
  }
  void TearDown() override { renderer.vertex_shaders_usable = saved; }
  std::int32_t saved = 0;
  Plane plane;
};

TEST_F(PlaneVertexTypeTest, ConversionsCarryWhatBothTypesHold) {
  struct Row {
    std::int32_t to;
    std::uint32_t colour_at, uv_at, normal_at;
  };
  for (const Row row : {Row{2, 24, 52, 12}, Row{3, 24, 36, 12}, Row{5, 12, 16, 0}, Row{9, 28, 32, 16}}) {
    SetUp();
    plane.set_vertex_type(row.to);
    ASSERT_EQ(plane.vertex_type, row.to);
    EXPECT_EQ(plane.vertex_count, 10);
    EXPECT_FLOAT_EQ(read_at<float>(plane, 7, 0), 7.0f) << row.to;
    EXPECT_EQ(read_at<std::uint32_t>(plane, 7, row.colour_at), 0xFF112233u) << row.to;
    EXPECT_FLOAT_EQ(read_at<float>(plane, 7, row.uv_at + 4), 0.75f) << row.to;  // the last (u, v) set
    if (row.normal_at) {
      EXPECT_FLOAT_EQ(read_at<float>(plane, 7, row.normal_at + 8), 1.0f) << row.to;
    }
  }
  EXPECT_FLOAT_EQ(read_at<float>(plane, 0, 12), 1.0f);  // type 9's blend weight
  plane.set_vertex_type(1);                             // and back: the weight is dropped
  EXPECT_EQ(read_at<std::uint32_t>(plane, 3, 24), 0xFF112233u);
  EXPECT_FLOAT_EQ(read_at<float>(plane, 3, 32), 0.75f);
}

TEST_F(PlaneVertexTypeTest, SkinnedTypeDropsTheVerticesAndLevelsFollow) {
  Plane* level = plane.new_lod(1);
  level->create(3, 0, 0, 0);
  EXPECT_EQ(level->bones, plane.bones);  // a level uses its parent's bones
  plane.set_vertex_type(8);
  EXPECT_EQ(plane.vertex_count, 0);
  EXPECT_EQ(level->vertex_type, 8);
  EXPECT_EQ(level->vertex_count, 0);
}

TEST_F(PlaneVertexTypeTest, TangentTypeWithoutVertexShadersBecomesFourTextureSets) {
  renderer.vertex_shaders_usable = 0;
  plane.set_vertex_type(6);
  EXPECT_EQ(plane.vertex_type, 2);
  EXPECT_FLOAT_EQ(read_at<float>(plane, 4, 44), 0.25f);  // set 2 from set 0
}

TEST_F(PlaneVertexTypeTest, TangentTypeWithVertexShadersGetsTangentFrames) {
  renderer.vertex_shaders_usable = 1;
  // A quad in the xy plane with u along x and v along y.
  const Vertex1 quad[4] = {{0, 0, 0, 0, 0, 1, 0, 0, 0},
                           {1, 0, 0, 0, 0, 1, 0, 1, 0},
                           {0, 1, 0, 0, 0, 1, 0, 0, 1},
                           {1, 1, 0, 0, 0, 1, 0, 1, 1}};
  plane.create(4, 2, 1, 1);
  for (int i = 0; i < 4; ++i) put_vertex(plane, i, quad[i]);
  plane.set_triangle(0, 0, 0, 1, 2);
  plane.set_triangle(1, 0, 2, 1, 3);
  plane.set_vertex_type(6);
  ASSERT_EQ(plane.vertex_type, 6);
  const Vector tangent = read_at<Vector>(plane, 3, 36), binormal = read_at<Vector>(plane, 3, 48);
  const Vector normal = read_at<Vector>(plane, 3, 60);
  EXPECT_NEAR(std::fabs(tangent.x), 1.0f, 1e-5f);
  EXPECT_NEAR(std::fabs(binormal.y), 1.0f, 1e-5f);
  EXPECT_NEAR(normal.z, 1.0f, 1e-5f);  // turned toward the vertex normal
}

TEST(PlaneBuildTest, AccessorsReadTheFlagsAndMaterials) {
  Plane p;
  p.create(3, 1, 0, 1);
  EXPECT_TRUE(p.has_pass(1));  // no materials: elements draw in pass 1
  EXPECT_FALSE(p.has_pass(2));
  p.add_materials(2);
  p.materials[1].alpha_mode = 2;
  EXPECT_TRUE(p.has_pass(2));
  EXPECT_FALSE(p.has_reflection());
  p.materials[0].set_reflection(0, 0.5f);
  EXPECT_TRUE(p.has_reflection());
  p.set_translucent(true);
  p.set_shader_option(true);
  p.dot3_mode = 1;
  EXPECT_EQ(p.shader_flags(), 0xC1u);
  Plane screen(0, true);
  screen.create(4, 0, 0, 1);
  std::uint32_t size = 99;
  EXPECT_EQ(screen.get_vertices(&size), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(screen.vertex_count, 4);
}

TEST(PlaneBuildTest, GrowthPastTheIndexRangeOrTheDynamicBuffersIsRefused) {
  BoxRecorder boxes;
  Plane still(5, false), moving(5, true);
  still.create(0, 0, 0, 1);
  moving.create(0, 0, 0, 1);
  EXPECT_EQ(still.add_vertices(65535), 0);
  EXPECT_EQ(still.add_vertices(1), -1);
  EXPECT_EQ(still.vertex_count, 65535);
  EXPECT_EQ(moving.add_vertices(std::int32_t(Renderer::DYNAMIC_VERTICES) + 1), -1);
  EXPECT_EQ(moving.add_triangles(std::int32_t(Renderer::DYNAMIC_INDICES / 3) + 1), -1);
  EXPECT_EQ(moving.vertex_count + moving.element_count, 0);
  ASSERT_EQ(boxes.boxes.size(), 3u);
  EXPECT_NE(boxes.boxes[0].text.find("65536 vertices"), std::string::npos) << boxes.boxes[0].text;
}

TEST(PlaneBuildTest, LinkedPlanesKnowTheirParentsAndGoWithThem) {
  auto* p = new Plane;
  p->create(0, 0, 0, 1);
  Plane* level2 = p->new_lod(2);
  EXPECT_EQ(level2->lod_parent, p);
  EXPECT_EQ(level2->lod_index, 2);
  delete p->new_lod(3);  // a deleted level leaves its parent's slot
  EXPECT_EQ(p->lod[3], nullptr);
  int owner = 0;
  p->set_lod(2, 100.0f);
  p->set_owner(&owner);
  EXPECT_EQ(level2->owner, &owner);
  auto* mesh = new Plane;
  p->set_shadow_mesh(mesh);
  p->set_simple_shadow(new Plane);
  EXPECT_EQ(p->get_shadow_mesh(), mesh);
  EXPECT_EQ(mesh->link_parent, p);
  EXPECT_EQ(p->get_simple_shadow()->link_parent, p);
  delete p;  // the sanitizer sees the levels and linked planes go too
}

}  // namespace
