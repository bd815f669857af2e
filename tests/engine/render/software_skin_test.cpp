// The software skin: its record array, level-of-detail and shadow links, and
// deforming planes of ordinary and hardware-skinned vertices.
#include "engine/render/software_skin.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/model/plane.h"
#include "engine/render/sky_plane.h"
#include "engine/render/vertex_formats.h"

namespace {

TEST(SoftwareSkinTest, AddVerticesGrowsWithSpare) {
  SoftwareSkin skin;
  // The return value is the index of the first new record. Room for 32 more is kept (10 + 32 =
  // 42), so the next five records fit without moving the array.
  EXPECT_EQ(skin.add_vertices(10), 0);
  EXPECT_EQ(skin.capacity, 42);
  const platform::SkinVertex* before = skin.skin_vertices.get();
  EXPECT_EQ(skin.add_vertices(5), 10);
  EXPECT_EQ(skin.skin_vertices.get(), before);
  EXPECT_EQ(skin.vertex_count, 15);
  // The last argument is the number of bones, an exclusive limit: bone 2 of 3 is accepted, bone 3
  // is refused. Vertex 14 is the last of 15. A refusal returns 0 and leaves no influence behind to
  // check for.
  EXPECT_EQ(skin.add_bone(14, 2, {1, 2, 3}, {0, 0, 1}, 1.0f, 3), 1);
  EXPECT_EQ(skin.add_bone(15, 0, {}, {}, 1.0f, 3), 0);  // no such vertex
  EXPECT_EQ(skin.add_bone(0, 3, {}, {}, 1.0f, 3), 0);   // no such bone
  skin.clear();
  EXPECT_EQ(skin.vertex_count, 0);
  EXPECT_EQ(skin.capacity, 0);
}

TEST(SoftwareSkinTest, LevelOfDetailSkinsLeaveTheirSlots) {
  SoftwareSkin base;
  // Passing null makes the base create the skin itself. The new skin knows its owner and slot,
  // which is how deleting it directly can empty the slot and spare the base a dangling pointer.
  SoftwareSkin* two = base.set_lod_skin(2, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(base.lod_skin(2), two);
  EXPECT_EQ(two->owner, &base);
  EXPECT_EQ(two->own_index, 2);
  delete two;
  EXPECT_EQ(base.lod_skin(2), nullptr);
  // An occupied slot: the old skin is deleted (the leak checker would see it otherwise).
  base.set_lod_skin(1, nullptr);
  SoftwareSkin* replacement = base.set_lod_skin(1, new SoftwareSkin());
  EXPECT_EQ(base.lod_skin(1), replacement);
  EXPECT_EQ(base.lod_skin(0), nullptr);
  // Index 5 is out of range: reading gives null, and setting stores nothing and returns null.
  EXPECT_EQ(base.lod_skin(5), nullptr);
  EXPECT_EQ(base.set_lod_skin(5, nullptr), nullptr);
  base.set_lod_count(1);
  base.release_lod_skins();
  EXPECT_EQ(base.lod_skin(1), nullptr);
  EXPECT_EQ(base.lod_count, 0);
}

TEST(SoftwareSkinTest, SecondShadowSkinUnlinksTheFirst) {
  SoftwareSkin base;
  // This skin lives on the stack, so replacing it as shadow skin may only unlink it. Deleting it,
  // as happens to a replaced level-of-detail skin, would free memory that was never on the heap.
  SoftwareSkin first;
  auto* second = new SoftwareSkin();  // owned by base from here on
  base.set_shadow_skin(&first);
  EXPECT_EQ(first.shadow_owner, &base);
  base.set_shadow_skin(second);
  EXPECT_EQ(first.shadow_owner, nullptr);
  EXPECT_EQ(base.shadow_skin(), second);
  EXPECT_EQ(second->shadow_owner, &base);
}

// A type-1 plane of two vertices and two bones.
struct PosedPlane {
  PosedPlane() {
    plane.create(2, 0, 0, 2);
    plane.get_bone(0)->local = IDENTITY_MATRIX;
    Matrix moved = IDENTITY_MATRIX;
    moved(3, 0) = 10;  // bone 1 moved 10 along x
    plane.get_bone(1)->local = moved;
    // The local matrices were written directly, so the bones must be told that their world
    // matrices are out of date.
    for (int i = 0; i < 2; ++i) plane.get_bone(i)->invalidate();
    skin.add_vertices(2);
    skin.add_bone(0, 0, {1, 0, 0}, {0, 0, 1}, 1.0f, 2);
    skin.add_bone(1, 0, {0, 1, 0}, {0, 0, 1}, 1.0f, 2);
    skin.add_bone(1, 1, {0, 1, 0}, {0, 0, 1}, 1.0f, 2);
    // Normalising comes after all influences of a vertex are added. Vertex 1 has two of weight 1,
    // which become 0.5 each: bone 0 puts it at x 0, bone 1 at x 10, and the blend at x 5.
    skin.normalize(0);
    skin.normalize(1);
  }
  // Copies the position from the start of the vertex. The stride comes from the plane, so this
  // works for each vertex type used here.
  Vector position(int i) {
    std::uint32_t stride = 0;
    const std::uint8_t* v = plane.get_vertices(&stride);
    Vector p;
    std::memcpy(&p, v + i * stride, sizeof p);
    return p;
  }
  Plane plane{1, false};
  SoftwareSkin skin;
};

TEST(SoftwareSkinTest, DeformBlendsTheBonesIntoWorldPositions) {
  PosedPlane posed;
  posed.plane.changed = 0;
  posed.skin.deform(posed.plane);
  EXPECT_FLOAT_EQ(posed.position(0).x, 1);
  EXPECT_FLOAT_EQ(posed.position(1).x, 5);  // half of bone 0, half of bone 1
  EXPECT_FLOAT_EQ(posed.position(1).y, 1);
  Vector normal;
  std::uint32_t stride = 0;
  std::memcpy(&normal, posed.plane.get_vertices(&stride) + stride + VERTEX_FORMATS[1].normal_offset,
              sizeof normal);
  EXPECT_FLOAT_EQ(normal.z, 1);
  EXPECT_EQ(posed.plane.baked, 1);
  EXPECT_EQ(posed.plane.change_flags & Plane::CHANGED_VERTICES, Plane::CHANGED_VERTICES);
  EXPECT_EQ(posed.plane.changed, 0);
}

TEST(SoftwareSkinTest, HardwareSkinnedPlaneOnlyUpdatesItsBones) {
  PosedPlane posed;
  // The type is changed before create, which lays out the vertices by it. The bone is posed
  // afterwards, on the newly created plane.
  posed.plane.vertex_type = 8;
  posed.plane.create(2, 0, 0, 2);
  Matrix moved = IDENTITY_MATRIX;
  moved(3, 2) = 4;
  posed.plane.get_bone(1)->local = moved;
  posed.plane.get_bone(1)->invalidate();
  const std::vector<std::uint8_t> before = posed.plane.vertices;
  posed.skin.deform(posed.plane);
  // The vertex bytes, change flags and baked mark stay as they were; the bone's world matrix is
  // the only result to look for.
  EXPECT_EQ(posed.plane.vertices, before);
  EXPECT_EQ(posed.plane.change_flags, 0u);
  EXPECT_EQ(posed.plane.baked, 0);
  EXPECT_FLOAT_EQ(posed.plane.get_bone(1)->world(3, 2), 4);
}

TEST(SoftwareSkinTest, PlaneWithoutNormalsGetsPositionsOnly) {
  PosedPlane posed;
  posed.plane.vertex_type = 5;  // position, colour, u, v
  posed.plane.create(2, 0, 0, 2);
  // The fill makes stray writes visible: after deforming, only the first 12 bytes of vertex 0, its
  // three position floats, may differ from 0xAB.
  std::memset(posed.plane.vertices.data(), 0xAB, posed.plane.vertices.size());
  posed.skin.deform(posed.plane);
  EXPECT_FLOAT_EQ(posed.position(0).x, 1);
  std::uint32_t stride = 0;
  const std::uint8_t* v = posed.plane.get_vertices(&stride);
  for (std::uint32_t i = 12; i < stride; ++i) EXPECT_EQ(v[i], 0xAB) << "byte " << i;
}

TEST(SoftwareSkinTest, MoreSkinRecordsThanVerticesWriteNothingPastThePlane) {
  PosedPlane posed;
  // The skin now has 102 records for a plane of two vertices, so the plane's count has to limit
  // the loop.
  posed.skin.add_vertices(100);
  posed.skin.deform(posed.plane);  // the sanitizer sees any write past the two vertices
  EXPECT_FLOAT_EQ(posed.position(0).x, 1);
}

TEST(SoftwareSkinTest, SharedPlaneIsCopiedBeforeDeforming) {
  PosedPlane posed;
  Plane copy{1, false};
  // The clone shares the source's vertices. Deforming it must first give it its own copy, or the
  // original plane would move too.
  copy.clone_from(posed.plane, true);
  const std::vector<std::uint8_t> source = posed.plane.vertices;
  posed.skin.deform(copy);
  EXPECT_EQ(posed.plane.vertices, source);
  EXPECT_FALSE(copy.shares_source);
  EXPECT_EQ(copy.vertex_count, 2);
}

// Deform works from a packed copy of the records: every change to them,
// through the skin or written directly and announced, reaches the next pose.
TEST(SoftwareSkinTest, DeformFollowsChangesToTheRecords) {
  PosedPlane posed;
  posed.skin.deform(posed.plane);
  EXPECT_FLOAT_EQ(posed.position(0).x, 1);
  // Vertex 0 already has weight 1 on bone 0, so normalising again gives 0.5 each: 0.5 * 1 + 0.5 *
  // 11 = 6.
  posed.skin.add_bone(0, 1, {1, 0, 0}, {0, 0, 1}, 1.0f, 2);
  posed.skin.normalize(0);
  posed.skin.deform(posed.plane);
  EXPECT_FLOAT_EQ(posed.position(0).x, 6);  // half on bone 1, 10 along x
  // Cutting the count drops bone 1 but doesn't rescale bone 0, hence 0.5 * 3 = 1.5. Direct writes
  // go unnoticed by the skin, so records_changed must follow them before the next deform.
  posed.skin.skin_vertices[0].count = 1;
  posed.skin.skin_vertices[0].influences[0].offset.x = 3;
  posed.skin.records_changed();
  posed.skin.deform(posed.plane);
  EXPECT_FLOAT_EQ(posed.position(0).x, 1.5f);  // weight 0.5 left from normalising
  posed.skin.reset();
  posed.skin.add_vertices(2);
  posed.skin.deform(posed.plane);
  // Fresh records have no influences, so nothing is summed and the position is zero, not the
  // previous pose.
  EXPECT_FLOAT_EQ(posed.position(0).x, 0);
}

TEST(SkyPlaneTest, OrdinaryStaticVertices) {
  SkyPlane sky;
  EXPECT_EQ(sky.vertex_type, 1);
  EXPECT_FALSE(sky.dynamic);
  sky.create(4, 0, 0, 1);
  EXPECT_EQ(sky.vertex_count, 4);
  // The size comes from the table entry for type 1, so create has kept the type chosen by the
  // constructor.
  EXPECT_EQ(sky.vertex_size(), VERTEX_FORMATS[1].size);
}

}  // namespace
