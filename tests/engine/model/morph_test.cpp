#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/app/app.h"
#include "engine/core/read_stream.h"
#include "engine/model/morph_animation.h"
#include "engine/model/morph_data.h"
#include "engine/model/plane.h"
#include "tools/datakit/lib/morph_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

bool read_morph(MorphData& m, const Bytes& bytes, std::string* error = nullptr) {
  ReadStream s;
  s.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return m.read(s, nullptr, error);
}

bool read_animation(MorphAnimation& a, const MorphData& m, const Bytes& bytes, std::string* error = nullptr) {
  ReadStream s;
  s.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return a.read(s, m, error);
}

Vector position_of(const Plane& p, std::int32_t v) {
  std::uint32_t size = 0;
  Vector out;
  std::memcpy(&out, p.get_vertices(&size) + static_cast<std::size_t>(v) * size, sizeof out);
  return out;
}

class MorphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.game_time_ms = 1000;
    ASSERT_TRUE(read_morph(morph, datakit::mda_bytes(datakit::sample_morph(4))));
  }
  void TearDown() override { app.game_time_ms = 0; }
  MorphData morph;
};

TEST_F(MorphTest, ShowsTheFirstTargetAndFindsNamesIgnoringCase) {
  EXPECT_EQ(morph.current_target, 1);
  EXPECT_EQ(morph.vertex_base, 4);
  EXPECT_EQ(morph.find_target("up"), 2);
  EXPECT_EQ(morph.find_target("REST"), 1);
  EXPECT_EQ(morph.find_target("Down"), 0);
  morph.set_target("Down");  // no such target: the shape stays valid
  EXPECT_EQ(morph.current_positions.size(), 2u);
}

TEST_F(MorphTest, BlendIsHalfDoneHalfwayAndExactAtTheEnd) {
  Plane plane;
  plane.create(4, 0, 1, 0);
  morph.blend_to("Up", 1000);
  EXPECT_EQ(morph.current_target, 0);
  morph.blend_to("Up", 1000);  // the same request at the same time changes nothing
  EXPECT_EQ(morph.blend_start, 1000u);
  app.game_time_ms = 1500;
  morph.apply(plane);
  EXPECT_FLOAT_EQ(position_of(plane, 1).y, 0.5f);
  EXPECT_FLOAT_EQ(position_of(plane, 1).x, 1.0f);
  app.game_time_ms = 2100;
  morph.apply(plane);
  EXPECT_EQ(morph.current_target, 2);
  EXPECT_EQ(position_of(plane, 0).y, 1.0f);
  EXPECT_EQ(position_of(plane, 1).y, 1.0f);
  // Paused: the clock stands and nothing new is written.
  std::uint32_t size = 0;
  plane.get_vertices(&size)[4] = 0x7F;
  morph.apply(plane);
  EXPECT_EQ(plane.get_vertices(&size)[4], 0x7F);
}

TEST_F(MorphTest, AppendNumbersFromTheVertexBaseAndWritesOnlyVerticesThePlaneHas) {
  MorphData grass;
  grass.vertex_base = 120;
  grass.loaded = 1;
  grass.targets.resize(2);
  std::strcpy(grass.targets[0].name, "Rest");
  std::strcpy(grass.targets[1].name, "Up");
  grass.target_count = 2;
  grass.append(morph);
  ASSERT_EQ(grass.vertex_numbers, (std::vector<std::int32_t>{120, 121}));
  EXPECT_EQ(grass.vertex_base, 124);
  EXPECT_EQ(grass.current_target, 1);
  grass.append(morph);
  EXPECT_EQ(grass.vertex_numbers, (std::vector<std::int32_t>{120, 121, 124, 125}));
  EXPECT_EQ(grass.targets[1].positions.size(), 4u);
  Plane small;  // fewer vertices than the morph numbers: nothing is written
  small.create(122, 0, 1, 0);
  grass.set_target("Up");
  app.game_time_ms = 1001;
  grass.apply(small);
  EXPECT_EQ(position_of(small, 121).y, 1.0f);
}

TEST_F(MorphTest, HardwareSkinnedNormalIsTheNormalisedPosition) {
  Plane plane(8, false);
  plane.create(4, 0, 1, 1);
  morph.set_target("Up");
  app.game_time_ms = 1001;
  morph.apply(plane);
  std::uint32_t size = 0;
  Vector normal;
  std::memcpy(&normal, plane.get_vertices(&size) + size + 24, sizeof normal);
  EXPECT_NEAR(normal.x, 0.7071f, 1e-4f);
  EXPECT_NEAR(normal.y, 0.7071f, 1e-4f);
}

TEST(MorphRead, RefusesWhatDoesNotFit) {
  datakit::MorphSource outside = datakit::sample_morph(4);
  outside.objects[0].morphed[1].vertex = 4;
  datakit::MorphSource stray = datakit::sample_morph(4);  // a target lists an unmorphed vertex
  stray.targets[1].objects[0].insert(stray.targets[1].objects[0].begin(), {3, {9, 9, 9}, {}, {}, {}});
  Bytes huge_count = datakit::mda_bytes(datakit::sample_morph(4));
  huge_count[8] = 0xFF;
  Bytes cut = datakit::mda_bytes(datakit::sample_morph(4));
  cut.resize(cut.size() - 3);
  MorphData m;
  std::string error;
  EXPECT_FALSE(read_morph(m, datakit::mda_bytes(outside), &error));
  EXPECT_EQ(error, "vertex number outside its object");
  for (const Bytes& bad : {huge_count, cut}) {
    MorphData other;
    EXPECT_FALSE(read_morph(other, bad));
  }
  MorphData tolerant;
  ASSERT_TRUE(read_morph(tolerant, datakit::mda_bytes(stray)));
  EXPECT_EQ(tolerant.targets[1].positions[1].y, 1.0f);  // later records still land
}

TEST_F(MorphTest, AnimationInterpolatesLoopsAndSkipsUnknownTracks) {
  MorphAnimation a;
  ASSERT_TRUE(read_animation(
      a, morph,
      datakit::ma_bytes(2000.0f, {{"Gone", {{0.0f, 5.0f}}}, {"Up", {{1000.0f, 1.0f}, {0.0f, 0.0f}}}})));
  ASSERT_EQ(a.track_count, 2);
  EXPECT_TRUE(a.tracks[0].keys.empty());
  const std::vector<float> at250 = a.weights_at(250.0f);
  EXPECT_FLOAT_EQ(at250[1], 0.25f);
  EXPECT_EQ(at250[0], 0.0f);
  EXPECT_EQ(a.weights_at(-1.0f)[1], 0.0f);
  EXPECT_EQ(a.weights_at(1500.0f)[1], 1.0f);
  app.game_time_ms = 1001;
  a.sample(morph, 2500.0f, true);  // looped back to 500
  EXPECT_FLOAT_EQ(morph.current_positions[0].y, 0.5f);
  Bytes too_many = datakit::ma_bytes(10.0f, {{"Up", {{0.0f, 0.0f}}}});
  too_many[58] = 0xFF;
  MorphAnimation bad;
  std::string error;
  EXPECT_FALSE(read_animation(bad, morph, too_many, &error));
  EXPECT_EQ(error, "key count larger than the file");
}

}  // namespace
