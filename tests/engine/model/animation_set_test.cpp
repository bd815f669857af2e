/*
 * Checks how an animation set gets its keys from disk and how it poses the bones of a plane with
 * them. The file tests write sources, skeletons and caches below a temporary root and give them
 * fixed times, since load picks between source and cache by age; the x of one key then tells which
 * file was read. The sample tests read a source from memory, prepare the set by hand and pose a
 * bone at chosen times. walk_animation feeds both kinds, its x running evenly from 0 to 20 over
 * 200 ms.
 */
#include "engine/model/animation_set.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "engine/model/bone_name_res.h"
#include "engine/model/plane.h"
#include "tests/support/box_recorder.h"
#include "tests/support/math_near.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/animation_files.h"

namespace {

using datakit::SourceAnimation;
using datakit::SourceKey;

std::string text_of(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

Matrix translation(float x, float y, float z) {
  Matrix m = IDENTITY_MATRIX;
  m(3, 0) = x;
  m(3, 1) = y;
  m(3, 2) = z;
  return m;
}

// One track, one action "WALK" from 0 to 200, keys at 0, 100 and 200 moving along x.
SourceAnimation walk_animation(float scale = 1.0f) {
  SourceAnimation a;
  a.actions = {{"WALK", 0, 200}, {"IDLE", 200, 300}};
  a.tracks = {{{0, translation(0, 0, 0)},
               {100, translation(10 * scale, 20, 30)},
               {200, translation(20 * scale, 0, 0)}}};
  return a;
}

bool read_source(AnimationSet& set, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
  ReadStream s;
  s.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return set.read_source(s, error);
}

float f32_at(const std::string& bytes, std::size_t offset) {
  std::uint32_t v;
  std::memcpy(&v, bytes.data() + offset, 4);
  return std::bit_cast<float>(v);
}

class AnimationFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { bone_name_res.init(); }
  void TearDown() override { bone_name_res.clear(); }

  void write(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    root.write("ANIM/" + file, text_of(bytes));
  }
  void set_time(const std::string& file, int seconds) {
    std::filesystem::last_write_time(root.path() / "ANIM" / file, base + std::chrono::seconds(seconds));
  }
  // The x translation of key 1 of track 0 tells which file the keys came from.
  float loaded_x(const char* name = "RIG") {
    AnimationSet set;
    set.load("ANIM\\", name);
    EXPECT_EQ(set.state, AnimationSet::LOADED);
    return set.tracks.at(0).keys.at(1).translation.x;
  }
  void write_cache_with_x(float x) {
    AnimationSet source;
    // Key 1 lies at x = 10 * scale, so a scale of x / 10 puts it at x: 77 comes from 7.7 and
    // cannot be mistaken for the source's 10.
    read_source(source, datakit::am2_bytes(walk_animation(x / 10)));
    write("RIG.AMT", source.cache_bytes(1.0f));
  }

  TempRoot root;
  const std::filesystem::file_time_type base =
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
};

TEST_F(AnimationFilesTest, SourceKeysAreSplitIntoRotationAndTranslation) {
  AnimationSet set;
  SourceAnimation a = walk_animation();
  matrix_rotation_z(a.tracks[0][1].matrix, 0.5f);
  a.tracks[0][1].matrix(3, 0) = 10;
  a.tracks[0][1].matrix(3, 1) = 20;
  a.tracks[0][1].matrix(3, 2) = 30;
  ASSERT_TRUE(read_source(set, datakit::am2_bytes(a)));
  EXPECT_EQ(set.track_count, 1);
  ASSERT_EQ(set.action_count, 2);
  EXPECT_STREQ(set.actions[0].name, "WALK");
  EXPECT_FLOAT_EQ(set.actions[1].end, 300);
  EXPECT_EQ(set.actions[1].keys_loaded, 1);
  const AnimationKey& k = set.tracks[0].keys[1];
  EXPECT_FLOAT_EQ(k.time, 100);
  EXPECT_TRUE(vector_near(k.translation, Vector{10, 20, 30}));
  Matrix m;
  k.to_matrix(m);
  EXPECT_TRUE(matrix_near(m, a.tracks[0][1].matrix));
}

TEST_F(AnimationFilesTest, CountsLargerThanTheFileAreRefused) {
  const std::vector<std::uint8_t> good = datakit::am2_bytes(walk_animation());
  // Offsets into the file: track count at 0, action count at 4, then, after a header of 16 bytes
  // and two actions of 62, the key count of the first track at 140. That track holds 3 keys, so 4
  // is the smallest count that no longer fits. The track count times 4 bytes is 2^32, which would
  // wrap to 0 in a size check done in 32 bits.
  struct Case {
    const char* what;
    std::size_t offset;
    std::uint32_t value;
  } cases[] = {
      {"action count", 4, 1000},
      {"track count", 0, 0x40000000},
      {"key count", 16 + 2 * 62, 4},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    std::memcpy(bytes.data() + c.offset, &c.value, 4);
    AnimationSet set;
    std::string error;
    EXPECT_FALSE(read_source(set, bytes, &error)) << c.what;
    EXPECT_NE(error.find("larger than the file"), std::string::npos) << c.what;
  }
  // An empty file reads its counts as 0.
  AnimationSet empty;
  EXPECT_TRUE(read_source(empty, {}));
  EXPECT_EQ(empty.track_count, 0);
  EXPECT_EQ(empty.action_count, 0);
  // A file cut after its first track, its counts still fitting, reads the second track's count as 0.
  std::vector<std::uint8_t> cut = good;
  const std::uint32_t two = 2;
  std::memcpy(cut.data(), &two, 4);
  AnimationSet short_set;
  ASSERT_TRUE(read_source(short_set, cut));
  ASSERT_EQ(short_set.tracks.size(), 2u);
  EXPECT_EQ(short_set.tracks[0].key_count(), 3);
  EXPECT_EQ(short_set.tracks[1].key_count(), 0);
}

TEST_F(AnimationFilesTest, CacheIsUsedOnlyWhenNewerThanSourceAndSkeleton) {
  write("RIG.AM2", datakit::am2_bytes(walk_animation()));
  write_cache_with_x(77);
  set_time("RIG.AM2", 0);
  set_time("RIG.AMT", 0);
  EXPECT_FLOAT_EQ(loaded_x(), 10);  // equal times: the source
  set_time("RIG.AMT", 1);
  EXPECT_FLOAT_EQ(loaded_x(), 77);  // one second later: the cache

  // Keys are made relative to the parent bones through the skeleton, so a changed skeleton
  // outdates the cache just as a changed source does. With a single bone there is no parent to
  // take out, and x stays 10.
  write("RIG.AM3", datakit::am3_bytes({{0, "Bip01", {}}}));
  set_time("RIG.AM3", 2);
  EXPECT_FLOAT_EQ(loaded_x(), 10);  // a newer skeleton: the source
  set_time("RIG.AMT", 3);
  EXPECT_FLOAT_EQ(loaded_x(), 77);

  // A cache cut short in its keys is broken: the source's keys are read instead.
  AnimationSet one_track;
  read_source(one_track, datakit::am2_bytes(walk_animation()));
  std::vector<std::uint8_t> cut = one_track.cache_bytes(1.0f);
  // Takes 10 bytes off the last key of 32, so the header and the key count still promise three
  // keys and the loss shows only when the keys are read.
  cut.resize(cut.size() - 10);
  write("RIG.AMT", cut);
  set_time("RIG.AMT", 3);
  EXPECT_FLOAT_EQ(loaded_x(), 10);
}

TEST_F(AnimationFilesTest, StaleCacheLeavesTheSetLoadedWithoutKeys) {
  write("RIG.AM2", datakit::am2_bytes(walk_animation()));
  AnimationSet two_tracks;
  SourceAnimation a = walk_animation();
  // The source has one track and this cache two. The cache is newer, so load takes it, finds that
  // it does not fit, and does not go back to the source's keys, unlike with a cut cache.
  a.tracks.push_back(a.tracks[0]);
  read_source(two_tracks, datakit::am2_bytes(a));
  write("RIG.AMT", two_tracks.cache_bytes(1.0f));
  set_time("RIG.AM2", 0);
  set_time("RIG.AMT", 1);
  AnimationSet set;
  set.load("ANIM\\", "RIG");
  EXPECT_EQ(set.state, AnimationSet::LOADED);
  ASSERT_EQ(set.action_count, 2);
  EXPECT_NE(set.find_action_index("IDLE"), 0);
  EXPECT_EQ(set.actions[0].keys_loaded, 0);
  EXPECT_TRUE(set.tracks.empty());
  // Its bones keep their rest pose.
  Plane plane;
  plane.create(0, 0, 0, 1);
  plane.get_bone(0)->local = translation(1, 2, 3);
  // Action 1 is WALK, as indices count from 1. With no tracks the sample has nothing to write, so
  // the bone keeps what it held before.
  set.sample(plane, 1, 100.0f, true, nullptr, {}, 0.0f);
  EXPECT_TRUE(matrix_near(plane.get_bone(0)->local, translation(1, 2, 3)));
}

TEST_F(AnimationFilesTest, SavedCacheComesFromTheWriterAndTheWorkFolderGoes) {
  write("RIG.AM2", datakit::am2_bytes(walk_animation()));
  AnimationSet set;
  EXPECT_FALSE(set.save_cache());  // only after a load
  set.load("ANIM\\", "RIG");
  ASSERT_TRUE(set.save_cache());
  EXPECT_EQ(root.read("ANIM/RIG.AMT"), text_of(set.cache_bytes(1.0f)));
  EXPECT_FALSE(std::filesystem::exists(root.path() / "ANIM_TMP"));
  // A work folder that holds files is left as it is.
  root.write("ANIM_TMP/KEEP.TXT", "kept");
  // Saving passes through the work folder even when it exists already, and clearing up may remove
  // it only when nothing else lies in it.
  ASSERT_TRUE(set.save_cache());
  EXPECT_EQ(root.read("ANIM_TMP/KEEP.TXT"), "kept");
  // The next load takes the keys from the cache.
  set_time("RIG.AM2", 0);
  set_time("RIG.AMT", 1);
  EXPECT_FLOAT_EQ(loaded_x(), 10);
}

TEST_F(AnimationFilesTest, CacheWriterScalesTranslationsByTheScaleFile) {
  write("RIG.AM2", datakit::am2_bytes(walk_animation()));
  AnimationSet set;
  set.load("ANIM\\", "RIG");
  // The scale file is looked up when the cache is written, not at load: the same loaded set gives
  // both outputs, with the file appearing in between.
  auto write_cache = [&] {
    File f;
    EXPECT_TRUE(f.create("ANIM\\RIG.AMT"));
    EXPECT_TRUE(set.write_cache(f));
    f.close();
    return root.read("ANIM/RIG.AMT");
  };
  const std::string plain = write_cache();
  root.write("ANIM/RIG.scale", "2.0 ignored\r\n");
  const std::string scaled = write_cache();
  // A header of 20 bytes, a key count of 4, then 3 keys of 32: time, four floats of rotation,
  // three of translation. The first key therefore starts at byte 24.
  ASSERT_EQ(plain.size(), 20u + 4 + 3 * 32);
  ASSERT_EQ(scaled.size(), plain.size());
  for (int key = 0; key < 3; ++key) {
    const std::size_t at = 24 + 32 * static_cast<std::size_t>(key);
    for (int f = 0; f < 5; ++f)
      EXPECT_EQ(f32_at(scaled, at + 4 * f), f32_at(plain, at + 4 * f));  // time, rotation
    for (int f = 5; f < 8; ++f) EXPECT_EQ(f32_at(scaled, at + 4 * f), 2 * f32_at(plain, at + 4 * f));
  }
  EXPECT_FLOAT_EQ(f32_at(scaled, 24 + 32 + 20), 20.0f);
  EXPECT_FLOAT_EQ(set.tracks[0].keys[1].translation.x, 10.0f);  // the set's own keys stay

  AnimationSet unloaded;
  File f;
  ASSERT_TRUE(f.create("ANIM\\OTHER.AMT"));
  EXPECT_FALSE(unloaded.write_cache(f));
}

TEST_F(AnimationFilesTest, MissingSourceIsFatal) {
  EXPECT_EXIT(
      {
        BoxRecorder boxes;
        AnimationSet set;
        set.load("ANIM\\", "NONE");
      },
      ::testing::ExitedWithCode(254), "");
}

// Parent-relative keys chained through the skeleton give back the model-space keys.
TEST_F(AnimationFilesTest, KeysMadeLocalChainBackToModelSpace) {
  const SourceAnimation rig = datakit::rig_animation();
  write("RIG.AM2", datakit::am2_bytes(rig));
  write("RIG.AM3", datakit::am3_bytes(datakit::rig_skeleton()));
  AnimationSet set;
  set.load("ANIM\\", "RIG");
  ASSERT_NE(set.skeleton, nullptr);
  ASSERT_EQ(set.keys_local, 1);
  EXPECT_EQ(set.skeleton->name_id(2), BoneNameRes::HEAD);
  for (std::size_t key = 0; key < rig.tracks[0].size(); ++key) {
    for (std::int32_t b = 0; b < set.track_count; ++b) {
      Matrix world;
      set.tracks[static_cast<std::size_t>(b)].keys[key].to_matrix(world);
      // Starts from the bone's own key and multiplies by one parent after another up to the root,
      // all at the same key index; tracks and bones share their numbering. The tolerance leaves
      // room for the rounding of the chained products.
      for (std::int32_t p = set.skeleton->parent(b); p != ROOT_BONE; p = set.skeleton->parent(p)) {
        Matrix parent;
        set.tracks[static_cast<std::size_t>(p)].keys[key].to_matrix(parent);
        matrix_multiply(world, parent);
      }
      EXPECT_TRUE(matrix_near(world, rig.tracks[static_cast<std::size_t>(b)][key].matrix, 1e-4f))
          << b << " " << key;
    }
  }
}

class AnimationSampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SourceAnimation a = walk_animation();
    // No length, and at 50 halfway between the keys at 0 and 100, so its one pose is x = 5.
    a.actions.push_back({"STILL", 50, 50});
    ASSERT_TRUE(read_source(set, datakit::am2_bytes(a)));
    set.build_action_index();
    set.state = AnimationSet::LOADED;
    plane.create(0, 0, 0, 2);
  }
  float x_at(const char* action, float time, bool loop, std::span<const AnimationKey> blend = {},
             float blend_time = 0) {
    // A mark that no case expects, so a sample that writes nothing fails instead of passing on the
    // pose of the case before.
    plane.get_bone(0)->local = translation(-1, -1, -1);
    set.sample(plane, set.find_action(action), time, loop, nullptr, blend, blend_time);
    return plane.get_bone(0)->local(3, 0);
  }

  AnimationSet set;
  Plane plane;
};

TEST_F(AnimationSampleTest, LoopingClampingAndBlending) {
  // Looping takes the time modulo the length, so 350 becomes 150 and x 15, and 200 is the start
  // again. Without looping the time is held between 0 and 200: 900 gives 20, -50 gives 0.
  struct Case {
    const char* action;
    float time;
    bool loop;
    float x;
  } cases[] = {
      {"WALK", 150, false, 15}, {"WALK", 150, true, 15},  {"WALK", 200, true, 0},   // wraps to the start
      {"WALK", 350, true, 15},  {"WALK", 900, false, 20}, {"WALK", -50, false, 0},  // clamped
      {"STILL", 70, true, 5},   {"STILL", 0, false, 5},                             // zero length: one pose
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(x_at(c.action, c.time, c.loop), c.x) << c.action << " " << c.time;

  // Blending from a captured pose at x = 100 to the key at the end of the blend time (x = 10 at 100 ms).
  AnimationKey captured[2];
  captured[0].translation = Vector{100, 0, 0};
  EXPECT_FLOAT_EQ(x_at("WALK", 0, true, captured, 100), 100);
  // The target is the pose at the end of the blend, x = 10, and not the pose of 50 ms, x = 5.
  // Halfway through, x is (100 + 10) / 2 = 55.
  EXPECT_FLOAT_EQ(x_at("WALK", 50, true, captured, 100), 55);
  EXPECT_FLOAT_EQ(x_at("WALK", 150, true, captured, 100), 15);  // past the blend
  EXPECT_FLOAT_EQ(x_at("WALK", 200, true, captured, 100), 0);   // wrapped: out of the window
  // An action no longer than the blend time blends to its pose near the end.
  EXPECT_FLOAT_EQ(x_at("WALK", 100, false, captured, 500), 60);
  EXPECT_NE(plane.get_bone(0)->changed, 0);
  EXPECT_EQ(plane.get_bone(1)->local(3, 0), 0);  // no track drives bone 1
}

TEST_F(AnimationSampleTest, PreparedArcsPoseTheSameBits) {
  Matrix turn;
  matrix_rotation_z(turn, 1.0f);
  quaternion_from_matrix(set.tracks[0].keys[1].rotation, turn);
  matrix_rotation_z(turn, -0.5f);
  quaternion_from_matrix(set.tracks[0].keys[2].rotation, turn);
  auto pose = [&](float time) {
    set.sample(plane, set.find_action("WALK"), time, true, nullptr, {}, 0);
    return plane.get_bone(0)->local;
  };
  std::vector<Matrix> before;
  // Taken before prepare_arcs, as the full slerps to compare with. 17 divides neither 100 nor 200,
  // so the steps meet many fractions between keys, and the second round of the loop meets others
  // than the first.
  for (float time = 0; time < 400; time += 17) before.push_back(pose(time));
  set.prepare_arcs();
  std::size_t i = 0;
  for (float time = 0; time < 400; time += 17, ++i) {
    const Matrix after = pose(time);
    EXPECT_EQ(std::memcmp(&after, &before[i], sizeof after), 0) << time;
  }
}

TEST_F(AnimationSampleTest, ActionsAreFoundWithoutCase) {
  EXPECT_EQ(set.find_action_index("walk"), 1);
  EXPECT_EQ(set.find_action_index("Idle"), 2);
  EXPECT_EQ(set.find_action_index("STILL"), 3);
  // Names that sort before, after and between the known ones, and an empty one. 0 is free to mean
  // absent because indices start at 1; find_action ends the program for an absent name instead of
  // returning.
  for (const char* absent : {"AAA", "ZZZ", "JUMP", ""}) EXPECT_EQ(set.find_action_index(absent), 0) << absent;
  EXPECT_EXIT(
      {
        BoxRecorder boxes;
        set.find_action("JUMP");
      },
      ::testing::ExitedWithCode(254), "");
}

}  // namespace
