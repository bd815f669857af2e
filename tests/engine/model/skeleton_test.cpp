/*
 * Feeds small bone files, built in memory by datakit::am3_bytes, through Skeleton::read and checks
 * the tree, the name ids and the refusal of malformed input. Links are also made by hand with
 * set_parent, and two skeletons are matched by name through a bone map. Name ids come from the
 * global bone_name_res, which the fixture fills before each test and clears afterwards; ids of
 * different skeletons can be compared because they share that one table.
 */
#include "engine/model/skeleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/read_stream.h"
#include "engine/model/bone_name_res.h"
#include "tools/datakit/lib/animation_files.h"

namespace {

using datakit::SkeletonBone;

bool read_skeleton(Skeleton& s, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
  ReadStream stream;
  stream.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return s.read(stream, error);
}

class SkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override { bone_name_res.init(); }
  void TearDown() override { bone_name_res.clear(); }
};

TEST_F(SkeletonTest, ReadsNamesAndTheTree) {
  Skeleton s;
  // Three records give six bones because the highest index is 5. Bones 0 and 5 are nobody's child,
  // so they hang under ROOT_BONE.
  ASSERT_TRUE(
      read_skeleton(s, datakit::am3_bytes({{0, "Bip01", {1}}, {1, "BIP02 Head", {}}, {5, "Tail", {}}})));
  EXPECT_EQ(s.bone_count(), 6);
  EXPECT_EQ(s.name_id(1), BoneNameRes::HEAD);  // "BIP02" reads as "BIP01"
  EXPECT_EQ(s.name_id(0), BoneNameRes::ROOT);
  EXPECT_EQ(s.find_bone(BoneNameRes::HEAD), 1);
  EXPECT_EQ(s.find_bone(BoneNameRes::LEFT_HAND), NO_BONE);
  EXPECT_EQ(s.parent(1), 0);
  EXPECT_EQ(s.parent(0), ROOT_BONE);
  EXPECT_EQ(s.parent(5), ROOT_BONE);
  // Bones 2 to 4 have no record; they only fill the gap below index 5 and keep name id 0.
  for (int b : {2, 3, 4}) EXPECT_EQ(s.name_id(b), 0);

  // Two records whose children reach past the record count grow the skeleton to the highest index.
  Skeleton wide;
  ASSERT_TRUE(read_skeleton(wide, datakit::am3_bytes({{0, "a", {5}}, {1, "b", {}}})));
  EXPECT_EQ(wide.bone_count(), 6);
  EXPECT_EQ(wide.parent(5), 0);
  EXPECT_EQ(wide.name_id(5), 0);
}

TEST_F(SkeletonTest, SetParentKeepsTheSiblingLinks) {
  Skeleton s;
  s.create(4);
  EXPECT_TRUE(s.set_parent(2, 1));
  // A new child goes to the front of the list: after 2 and then 3, the children of bone 1 read 3,
  // 2.
  EXPECT_TRUE(s.set_parent(3, 1));
  EXPECT_EQ(s.first_child(1), 3);
  EXPECT_EQ(s.next_sibling(3), 2);
  // Moving 3 away must repair both ends of the old list: 2 becomes first and last child and loses
  // its previous sibling.
  EXPECT_TRUE(s.set_parent(3, ROOT_BONE));
  EXPECT_EQ(s.first_child(1), 2);
  EXPECT_EQ(s.node(1).last_child, 2);
  EXPECT_EQ(s.node(2).prev_sibling, NO_BONE);
  EXPECT_EQ(s.first_child(ROOT_BONE), 3);
  // A bone under itself or under its own descendant would close a loop.
  EXPECT_FALSE(s.set_parent(1, 2));
  EXPECT_FALSE(s.set_parent(2, 2));
  EXPECT_FALSE(s.set_parent(9, 1));
  // The refused calls changed nothing, and a bone never linked has parent NO_BONE, which is
  // distinct from ROOT_BONE.
  EXPECT_EQ(s.parent(1), NO_BONE);

  Skeleton copy;
  copy.copy(s);
  EXPECT_EQ(copy.first_child(1), 2);
}

TEST_F(SkeletonTest, BadFilesAreRefused) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"loop", datakit::am3_bytes({{0, "a", {1}}, {1, "b", {0}}})},
      {"own child", datakit::am3_bytes({{0, "a", {0}}})},
      {"huge bone index", datakit::am3_bytes({{0xFFFFFFFFu, "a", {}}})},
      {"huge child index", datakit::am3_bytes({{0, "a", {2000000000u}}})},
      {"count past the end", {0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0}},
  };
  for (Case& c : cases) {
    Skeleton s;
    std::string error;
    EXPECT_FALSE(read_skeleton(s, c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    // A failed read leaves an empty skeleton, not the bones parsed so far.
    EXPECT_EQ(s.bone_count(), 0) << c.what;
  }
  // A child count larger than the bytes left.
  std::vector<std::uint8_t> bytes = datakit::am3_bytes({{0, "a", {}}});
  // The child count starts at byte 58 and is zero; setting its lowest and highest bytes makes it
  // 0x7F0000FF, still positive as a signed number.
  bytes[4 + 4 + 50] = 0xFF;
  bytes[4 + 4 + 50 + 3] = 0x7F;
  Skeleton s;
  EXPECT_FALSE(read_skeleton(s, bytes));
}

// Names wrap at 30 whatever n is: with rotate 7, bone 0 is "bone7" and bone 23 is "bone0".
std::vector<SkeletonBone> named_bones(int n, int rotate) {
  std::vector<SkeletonBone> bones;
  for (int i = 0; i < n; ++i)
    bones.push_back({static_cast<std::uint32_t>(i), "bone" + std::to_string((i + rotate) % 30), {}});
  return bones;
}

TEST_F(SkeletonTest, BoneMapMatchesBonesByName) {
  Skeleton model, animation, same, fewer, unnamed;
  ASSERT_TRUE(read_skeleton(model, datakit::am3_bytes(named_bones(30, 0))));
  ASSERT_TRUE(read_skeleton(animation, datakit::am3_bytes(named_bones(30, 7))));
  ASSERT_TRUE(read_skeleton(same, datakit::am3_bytes(named_bones(30, 0))));
  ASSERT_TRUE(read_skeleton(fewer, datakit::am3_bytes(named_bones(20, 0))));
  unnamed.create(30);

  // Equal names at equal indices need no map, and neither does a skeleton of the same size without
  // names.
  EXPECT_FALSE(model.needs_bone_map(same));
  EXPECT_FALSE(model.needs_bone_map(unnamed));
  ASSERT_TRUE(model.needs_bone_map(animation));
  std::vector<std::int32_t> map;
  // The map is indexed by the animation's bone and holds the model's bone of the same name.
  model.fill_bone_map(map, 32, animation);
  ASSERT_EQ(map.size(), 32u);
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(model.name_id(map[static_cast<std::size_t>(i)]), animation.name_id(i));
  EXPECT_EQ(map[30], NO_BONE);  // tracks the skeleton has no bone for

  // A model with fewer bones always gets a map; tracks without a bone drive nothing.
  ASSERT_TRUE(fewer.needs_bone_map(animation));
  fewer.fill_bone_map(map, 30, animation);
  EXPECT_EQ(map[0], 7);         // "bone7"
  EXPECT_EQ(map[13], NO_BONE);  // "bone20" lies beyond the model's 20 bones
  EXPECT_EQ(map[23], 0);        // "bone0"
}

}  // namespace
