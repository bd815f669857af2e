// Copies (full and sharing), merges and the move into world space.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/model/plane.h"
#include "engine/render/matrix_math.h"

namespace {

Vector position(const Plane& p, std::int32_t i) {
  std::uint32_t size = 0;
  Vector v;
  std::memcpy(&v, p.get_vertices(&size) + std::size_t(i) * size, sizeof v);
  return v;
}

void put_position(Plane& p, std::int32_t i, const Vector& v) {
  std::uint32_t size = 0;
  std::memcpy(p.get_vertices(&size) + std::size_t(i) * size, &v, sizeof v);
}

void place(Plane& p, const Vector& at) {
  Matrix m = IDENTITY_MATRIX;
  matrix_set_translation(m, at);
  p.get_transform()->local = m;
  p.get_transform()->invalidate();
}

// One triangle at x = 1, 2, 3 with one material of the given diffuse colour.
void make_triangle(Plane& p, std::uint32_t diffuse = DEFAULT_MATERIAL_COLOR) {
  p.create(3, 1, 1, 1);
  for (int i = 0; i < 3; ++i) put_position(p, i, {float(i + 1), 0, 0});
  p.set_triangle(0, 0, 0, 1, 2);
  p.materials[0].diffuse = diffuse;
}

TEST(PlaneCopyTest, SharingCloneDrawsTheSourceUntilItChangesGeometry) {
  Plane source;
  make_triangle(source);
  Plane clone;
  clone.clone_from(source, true);
  EXPECT_EQ(clone.shares_source, 1);
  EXPECT_EQ(clone.source, &source);
  EXPECT_EQ(clone.vertex_count, 0);  // its own arrays stay empty
  EXPECT_TRUE(clone.has_geometry());
  EXPECT_EQ(position(clone, 2).x, 3.0f);
  clone.materials[0].diffuse = 0xFF00FF00u;  // its own materials
  EXPECT_EQ(source.materials[0].diffuse, DEFAULT_MATERIAL_COLOR);
  put_position(source, 2, {9, 0, 0});  // still the source's vertices
  EXPECT_EQ(clone.add_vertices(1), 3);
  EXPECT_EQ(clone.shares_source, 0);
  EXPECT_EQ(clone.source, &source);  // still recorded
  EXPECT_EQ(clone.vertex_count, 4);
  EXPECT_EQ(clone.element_count, 1);
  EXPECT_EQ(position(clone, 2).x, 9.0f);
  put_position(source, 2, {5, 0, 0});
  EXPECT_EQ(position(clone, 2).x, 9.0f);  // copied, no longer shared
  EXPECT_EQ(clone.make_unique(), 0);
}

// A posed copy draws the source's element lists only while both still hold
// the same triangles: a write to either side's elements ends the reading.
TEST(PlaneCopyTest, UniqueCopyReadsTheSourcesElementListsUntilEitherSideWritesThem) {
  for (const bool source_writes : {true, false}) {
    SCOPED_TRACE(source_writes ? "the source writes" : "the copy writes");
    Plane source;
    make_triangle(source);
    Plane copy;
    copy.clone_from(source, true);
    EXPECT_EQ(copy.make_unique(), 1);
    EXPECT_EQ(&copy.element_lists(), &source);
    put_position(copy, 0, {7, 0, 0});  // posing writes vertices only
    EXPECT_EQ(&copy.element_lists(), &source);
    (source_writes ? source : copy).set_triangle(0, 0, 2, 1, 0);
    EXPECT_EQ(&copy.element_lists(), &copy);
    EXPECT_EQ(copy.element(0)[0], source_writes ? 0 : 2);
  }
}

TEST(PlaneCopyTest, FullCloneCopiesGeometryBonesAndLevels) {
  Plane source;
  source.create(3, 1, 2, 3);
  put_position(source, 1, {4, 5, 6});
  source.set_triangle(0, 1, 0, 1, 2);
  Transform outside;
  source.get_bone(2)->set_parent(source.get_bone(0));
  source.get_bone(1)->set_parent(&outside);
  place(source, {0, 0, 7});
  Plane* level = source.new_lod(1);
  level->create(3, 0, 0, 0);
  source.set_lod(1, 50.0f);
  source.set_shadow_mesh(new Plane);
  source.get_shadow_mesh()->create(0, 0, 0, 1);
  source.kind = Plane::KIND_ACTOR;
  source.set_color(Color{1, 2, 3, 4});

  Plane clone;
  clone.clone_from(source, false);
  EXPECT_EQ(clone.shares_source, 0);
  EXPECT_EQ(position(clone, 1).y, 5.0f);
  EXPECT_EQ(clone.element_materials[0], 1);
  EXPECT_EQ(clone.material_count, 2);
  EXPECT_EQ(clone.get_bone(2)->parent, clone.get_bone(0));
  EXPECT_EQ(clone.get_bone(1)->parent, &outside);
  EXPECT_FLOAT_EQ(clone.get_bone(2)->world_matrix()(3, 2), 7.0f);
  ASSERT_NE(clone.lod[1], nullptr);
  EXPECT_EQ(clone.lod[1]->bones, clone.bones);
  EXPECT_EQ(clone.lod[1]->vertex_count, 3);
  EXPECT_EQ(clone.lod_count, 1);
  ASSERT_NE(clone.get_shadow_mesh(), nullptr);
  EXPECT_EQ(clone.get_shadow_mesh()->bones, clone.bones);
  EXPECT_EQ(clone.kind, Plane::KIND_ACTOR);
  EXPECT_EQ(clone.get_color().a, 4);
  clone.get_bone(1)->detach();  // `outside` goes first
  source.get_bone(1)->detach();
}

TEST(PlaneCopyTest, MergeModesReuseOrAddMaterials) {
  struct Row {
    std::int32_t mode;
    std::int32_t after_first, after_second;
  };
  for (const Row row : {Row{0, 1, 2}, Row{1, 1, 1}, Row{2, 1, 1}}) {
    Plane batch, part;
    batch.create(0, 0, 0, 1);
    make_triangle(part);
    batch.append_plane(part, true, row.mode);
    EXPECT_EQ(batch.material_count, row.after_first) << row.mode;
    batch.append_plane(part, true, row.mode);
    EXPECT_EQ(batch.material_count, row.after_second) << row.mode;
    EXPECT_EQ(batch.vertex_count, 6);
    EXPECT_EQ(batch.element(1)[0], 3);  // indices offset by the appended vertices
    EXPECT_EQ(batch.element_materials[1], row.after_second - 1);
  }
}

TEST(PlaneCopyTest, MergeModeOneAddsMaterialsNewToThePlaneEvenWhenEqual) {
  Plane batch, part;
  batch.create(0, 0, 0, 1);
  part.create(3, 2, 2, 1);
  part.set_triangle(1, 1, 0, 1, 2);
  batch.append_plane(part, true, 1);
  EXPECT_EQ(batch.material_count, 2);
  Plane again;
  again.create(0, 0, 0, 1);
  again.append_plane(part, true, 2);
  EXPECT_EQ(again.material_count, 1);
  EXPECT_EQ(again.element_materials[1], 0);
  // Lines already in the plane stay drawn as lines after a triangles-only append.
  Plane lines;
  lines.create(2, 1, 1, 1);
  lines.set_line(0, 0, 0, 1);
  again.append_plane(lines, true, 2);
  again.append_plane(part, true, 2);
  EXPECT_EQ(again.has_lines, 1);
  EXPECT_EQ(again.element(2)[2], Plane::NO_INDEX);
}

TEST(PlaneCopyTest, AppendedVerticesMoveIntoThePlanesSpace) {
  Plane batch, part;
  batch.create(0, 0, 0, 1);
  place(batch, {0, 10, 0});
  make_triangle(part);
  place(part, {0, 0, 100});
  batch.append_plane(part, false, 2);
  EXPECT_FLOAT_EQ(position(batch, 0).y, -10.0f);
  EXPECT_FLOAT_EQ(position(batch, 0).z, 100.0f);
  part.baked = 1;  // already world positions: only this plane's placement undone
  batch.append_plane(part, false, 2);
  EXPECT_FLOAT_EQ(position(batch, 3).z, 0.0f);
  EXPECT_FLOAT_EQ(position(batch, 3).y, -10.0f);
  batch.baked = 1;
  batch.append_plane(part, false, 2);
  EXPECT_FLOAT_EQ(position(batch, 6).y, 0.0f);
}

TEST(PlaneCopyTest, TransformedAppendBakesAndTurnsSimpleVerticesIntoWeighted) {
  Plane grass(9, false), tuft;
  grass.create(0, 0, 0, 1);
  make_triangle(tuft, 0xFF123456u);
  Matrix m = IDENTITY_MATRIX;
  matrix_set_translation(m, Vector{0, 0, 2});
  grass.append_transformed(tuft, m);
  EXPECT_EQ(tuft.materials[0].diffuse, DEFAULT_MATERIAL_COLOR);  // the other plane changes too
  EXPECT_EQ(grass.baked, 1);
  EXPECT_EQ(grass.vertex_count, 3);
  EXPECT_FLOAT_EQ(position(grass, 1).x, 2.0f);
  EXPECT_FLOAT_EQ(position(grass, 1).z, 2.0f);
  std::uint32_t size = 0;
  for (std::int32_t i = 0; i < 3; ++i) {
    float weight = 0;
    std::memcpy(&weight, grass.get_vertices(&size) + std::size_t(i) * size + 12, 4);
    EXPECT_EQ(weight, 1.0f);
  }
  grass.append_transformed(tuft, m);
  EXPECT_EQ(grass.material_count, 1);
}

// Grass patches append many copies unsorted and sort once: the same plane as
// sorting after every copy, since the sort by material is stable.
TEST(PlaneCopyTest, TransformedAppendsSortedOnceMatchSortedEachTime) {
  Plane tuft;
  tuft.create(4, 2, 2, 1);
  for (std::int32_t i = 0; i < 4; ++i) put_position(tuft, i, {float(i), float(i % 2), 0});
  tuft.set_triangle(0, 1, 0, 1, 2);
  tuft.set_triangle(1, 0, 1, 2, 3);
  tuft.materials[1].side_mode = 2;
  Plane each(9, false), once(9, false);
  each.create(0, 0, 0, 1);
  once.create(0, 0, 0, 1);
  Matrix m = IDENTITY_MATRIX;
  for (int copy = 0; copy < 5; ++copy) {
    matrix_set_translation(m, Vector{0, float(copy), 0});
    each.append_transformed(tuft, m);
    once.append_transformed(tuft, m, false);
  }
  once.sort_triangles_by_material(true);
  EXPECT_EQ(once.material_count, 2);
  EXPECT_EQ(once.vertices, each.vertices);
  ASSERT_EQ(once.element_count, each.element_count);
  for (std::int32_t e = 0; e < each.element_count; ++e) {
    EXPECT_EQ(std::memcmp(once.element(e), each.element(e), 3 * sizeof(std::uint16_t)), 0) << e;
    EXPECT_EQ(once.element_materials[std::size_t(e)], each.element_materials[std::size_t(e)]) << e;
  }
  EXPECT_EQ(once.run_ends, each.run_ends);
  EXPECT_EQ(once.vertex_ranges, each.vertex_ranges);
  EXPECT_EQ(each.element_materials[0], 0);  // sorted: material 0's triangles first
}

TEST(PlaneCopyTest, ApplyTransformMovesLevelsAndShadowMeshOnce) {
  Plane p;
  make_triangle(p);
  Plane* level = p.new_lod(2);
  level->create(1, 0, 0, 0);
  auto* mesh = new Plane;
  mesh->create(1, 0, 0, 1);
  p.set_shadow_mesh(mesh);
  mesh->share_bones(&p);
  place(p, {0, 0, 5});
  level->apply_transform();  // a level passes the call to its parent
  p.apply_transform();
  EXPECT_EQ(p.baked, 1);
  EXPECT_EQ(level->baked, 1);
  EXPECT_EQ(mesh->baked, 1);
  EXPECT_FLOAT_EQ(position(p, 0).z, 5.0f);
  EXPECT_FLOAT_EQ(position(*level, 0).z, 5.0f);
  EXPECT_FLOAT_EQ(position(*mesh, 0).z, 5.0f);
}

TEST(PlaneCopyTest, StripsCopyIntoAPlaneOfMoreMaterials) {
  Plane from, to;
  from.create(0, 0, 2, 1);
  from.add_strip(1, 2);
  to.create(0, 0, 5, 1);
  to.copy_strips(from);
  EXPECT_EQ(to.strips_available, 1);
  EXPECT_EQ(to.strip_total, 2);
  EXPECT_EQ(to.strip_lengths.size(), std::size_t(to.material_capacity));
  EXPECT_EQ(to.strip_lengths[1], 2);
  EXPECT_EQ(to.strip_index_count, 4);
}

}  // namespace
