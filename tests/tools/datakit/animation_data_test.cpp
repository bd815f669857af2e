// The kit's animation groups and files: every animated model kind has a group
// the game can play, and the rig's cache holds what its source gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/read_stream.h"
#include "engine/core/util.h"
#include "engine/model/animation_set.h"
#include "engine/model/bone_name_res.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/animation_files.h"
#include "tools/datakit/lib/data_kit.h"

namespace {

// Looked up as group names. A kind left out here misses the checks on walking and turning, though
// its group still gets the general check of its entries.
const char* const ANIMATED_KINDS[] = {
    "ANTEATER", "BEAR",    "PBEAR",   "CAMEL",    "CHEETAH", "CROCO",    "DEER",    "ELEPHANT",
    "GIRAFFE",  "GORILLA", "HIPPO",   "JAGUAR",   "KANGAROO", "KOALA",   "KOMODO",   "LEOPARD", "LION",
    "MANDRILL", "OSTRICH", "PANDA",   "PANTHER",  "PENGUIN", "PUMA",     "RHINO",   "TIGER",
    "TORTOISE", "ZEBRA",   "VISITOR", "SZKeeper", "GKEEPER", "MAINTAIN", "MANAGER", "CURATOR",
    "VET",      "GUIDE",   "SERVICE", "EDUCATOR", "SPlayChM", "SPlayChF"};

// Gives each test a fresh copy of the data tree and loads the bone names and animation groups from
// it. As a member, root exists before SetUp runs and its folder goes only after TearDown has
// released both tables.
class AnimationDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_game_data_tree(root.path());
    bone_name_res.init();
    animation_res.init();
  }
  void TearDown() override {
    animation_res.release();
    bone_name_res.clear();
  }
  TempRoot root;
};

// Works in two passes: the listed kinds must have the actions that walking needs, then each entry
// of every loaded group must lead to an animation. Groups, entries and actions count from 1 and a
// search gives 0 for nothing found, so the ASSERTs stop the test before a 0 is used as an index.
TEST_F(AnimationDataTest, EveryAnimatedKindHasAGroupThatPlays) {
  const int idle = action_code("IDLE"), walk = action_code("WALK"), turn = action_code("TURN_LEFT");
  for (const char* kind : ANIMATED_KINDS) {
    const std::int16_t g = animation_res.find_group(kind);
    ASSERT_NE(g, 0) << kind;
    AnimationGroup& group = *animation_res.group(g);
    ASSERT_GT(group.entry_count(), 0) << kind;
    EXPECT_EQ(group.entry(1)->action, idle) << kind;
    for (int action : {walk, turn}) {
      const std::int16_t i = group.find_entry_index(action, 0);
      ASSERT_NE(i, 0) << kind << " " << action_name(action);
      // Walking and turning left need a para1 above zero; the actions in the next loop are checked
      // by the length of their animation instead.
      EXPECT_GT(group.entry(i)->para1, 0.0f) << kind << " " << action_name(action);
    }
    // The actions walking plays and times by their length.
    for (const char* name : {"IDLE", "TURN_RIGHT", "PASS_DOOR1", "PASS_DOOR2", "PASS_DOOR_WALK", "PASS_DOOR_WAIT"}) {
      const std::int16_t i = group.find_entry_index(action_code(name), 0);
      ASSERT_NE(i, 0) << kind << " " << name;
      AnimationSet* set = group.entry(i)->animation();
      ASSERT_NE(set, nullptr) << kind << " " << name;
      const std::int32_t a = set->find_action_index(group.entry(i)->anim_name);
      ASSERT_NE(a, 0) << kind << " " << name;
      EXPECT_GT(set->get_action(a)->duration(), 0.0f) << kind << " " << name;
    }
  }
  // Also reaches groups that ANIMATED_KINDS doesn't name.
  for (std::int16_t g = 1; g <= animation_res.group_count(); ++g) {
    AnimationGroup& group = *animation_res.group(g);
    for (std::int16_t i = 1; i <= group.entry_count(); ++i) {
      const AnimationEntry& e = *group.entry(i);
      EXPECT_GE(e.action, 0) << group.name << " " << i;
      EXPECT_GE(e.condition, 0) << group.name << " " << i;
      AnimationSet* set = e.animation();
      ASSERT_NE(set, nullptr) << group.name << " " << i;
      EXPECT_NE(set->find_action_index(e.anim_name), 0) << group.name << " " << e.anim_name;
    }
  }
}

// Gets the rig twice, once through animation_res and once from source bytes built in memory, and
// compares the keys. The second copy must go through the same conversion to local keys first, or
// the two would hold different values.
TEST_F(AnimationDataTest, TheRigIsReadFromItsCacheWhichMatchesItsSource) {
  // Checked first because a cache older than its source could be passed over, and the comparison
  // below would then prove nothing about it.
  EXPECT_GT(Util::compare_file_times("ANIM\\KITRIG.AMT", "ANIM\\KITRIG.AM2"), 0);
  EXPECT_GT(Util::compare_file_times("ANIM\\KITRIG.AMT", "ANIM\\KITRIG.AM3"), 0);
  const std::int16_t f = animation_res.find_file("KITRIG");
  ASSERT_NE(f, 0);
  AnimationSet& cached = *animation_res.file_entry(f)->animation();
  ASSERT_NE(cached.skeleton, nullptr);
  EXPECT_EQ(cached.keys_local, 1);
  EXPECT_EQ(cached.skeleton->find_bone(BoneNameRes::HEAD), 2);

  AnimationSet source;
  const std::vector<std::uint8_t> bytes = datakit::am2_bytes(datakit::rig_animation());
  ReadStream s;
  s.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  ASSERT_TRUE(source.read_source(s));
  // The skeleton is copied from the cached set so that make_keys_local works on the same bones;
  // the comparison therefore covers the keys, not the skeleton.
  source.skeleton = std::make_unique<Skeleton>();
  source.skeleton->copy(*cached.skeleton);
  source.make_keys_local();
  // Equal track and key counts are asserted before the loops, which index both sets by the
  // source's sizes.
  ASSERT_EQ(cached.tracks.size(), source.tracks.size());
  for (std::size_t t = 0; t < source.tracks.size(); ++t) {
    ASSERT_EQ(cached.tracks[t].key_count(), source.tracks[t].key_count());
    // Compares byte for byte, with no tolerance for rounding, so both ways must compute each key
    // identically.
    for (std::size_t k = 0; k < source.tracks[t].keys.size(); ++k)
      EXPECT_EQ(std::memcmp(&cached.tracks[t].keys[k], &source.tracks[t].keys[k], sizeof(AnimationKey)), 0)
          << t << " " << k;
  }
}

}  // namespace
