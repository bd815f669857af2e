/*
 * Config objects are saved to and loaded from a temporary root, and the file is checked both by
 * field and by raw byte offset. The hooks stand in for the mouse and the graphics device, while
 * the box recorder collects error messages. Together the tests fix three rules: a file of the
 * wrong size is refused, values out of range are corrected on loading, and a failed save leaves
 * the old file as it was.
 */
#include "engine/app/config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/files/safe_write.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"

namespace {

// Keeps the last mouse factor it was given; the two flags are the device abilities that
// set_quality asks about.
class FakeHooks : public ConfigHooks {
 public:
  void set_mouse_speed_factor(float f) override { factor = f; }
  bool has_environment_bump() override { return bump; }
  bool has_cube_maps() override { return cube; }
  float factor = 0;
  bool bump = false, cube = false;
};

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { set_config_hooks(&hooks); }
  void TearDown() override { set_config_hooks(nullptr); }

  std::vector<std::uint8_t> file_bytes(const char* name = "CONFIG.DAT") {
    std::string s = root.read(name);
    return {s.begin(), s.end()};
  }

  TempRoot root;
  BoxRecorder boxes;
  FakeHooks hooks;
  Config c;
};

}  // namespace

TEST_F(ConfigTest, FreshFileHoldsTheDefaults) {
  c.set_defaults();
  ASSERT_TRUE(c.save_default());
  const std::vector<std::uint8_t> bytes = file_bytes();
  ASSERT_EQ(bytes.size(), 91u);
  // The last 50 bytes, offsets 41 to 90. Values wider than a byte are stored low byte first: 0xAB,
  // 0x1A at offset 48 is the draw distance 6827, and 0, 0, 0x40, 0x44 at offset 77 is the float
  // 768.
  const std::vector<std::uint8_t> options = {
      5,   5, 3, 0, 2, 0x8D, 0x02, 0xAB, 0x1A, 5, 1, 50, 0, 50,   0,    1, 70, 0, 1, 1, 1, 20, 0, 0, 0,
      100, 0, 0, 0, 1, 0,    0,    0,    1,    1, 1, 0,  0, 0x40, 0x44, 1, 1,  1, 3, 3, 0, 1,  1, 1, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 41, bytes.end()), options);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[19])), "Player");
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[14], 20);
  EXPECT_FLOAT_EQ(hooks.factor, 4.0f / 9.0f + 0.5f);
  // The save goes through this temporary file, which must be gone once it has succeeded.
  EXPECT_FALSE(root.exists("CONFIG.DAT.TMP"));
}

TEST_F(ConfigTest, OnlyExactly91BytesLoad) {
  for (std::size_t size : {90u, 92u}) {
    root.write("CONFIG.DAT", std::string(size, '\x07'));
    c.set_defaults();
    EXPECT_FALSE(c.load());
    // Every byte in the file is 7, so a load that copied values before checking the size would
    // leave 7 here.
    EXPECT_EQ(c.brightness, 5);
  }
  EXPECT_FALSE(c.load("NONE.DAT"));
  // A refused or missing file is reported by the return value alone, without a message box.
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ConfigTest, LoadCopiesChosenTerrainSizeAndClearsFlag) {
  Config saved;
  saved.set_defaults();
  // The two fields differ on purpose: loading must take the chosen value 1 over the stored 0, and
  // must drop the flag 9.
  saved.terrain_large = 0;
  saved.terrain_large_chosen = 1;
  saved.load_flag = 9;
  saved.save("C.DAT");
  ASSERT_TRUE(c.load("C.DAT"));
  EXPECT_EQ(c.terrain_large, 1);
  EXPECT_EQ(c.terrain_large, c.terrain_large_chosen);
  EXPECT_EQ(c.load_flag, 0);
}

TEST_F(ConfigTest, LoadClampsRangesAndEndsTheName) {
  std::string bytes(91, '\xFF');
  root.write("CONFIG.DAT", bytes);
  ASSERT_TRUE(c.load());
  EXPECT_EQ(c.name[20], 0);
  // All 21 name bytes were 0xFF; the last becomes the terminator and 20 characters remain.
  EXPECT_EQ(std::strlen(c.name), 20u);
  EXPECT_EQ(c.texture_level, 2);
  EXPECT_EQ(c.shadow_level, 4);
  EXPECT_EQ(c.brightness, 10);
  EXPECT_EQ(c.mouse_speed, 10);
  EXPECT_EQ(c.reflection_quality, 3);
  EXPECT_FLOAT_EQ(c.grass_density, 768.0f);  // the bytes were a NaN

  root.write("CONFIG.DAT", std::string(91, '\0'));
  ASSERT_TRUE(c.load());
  EXPECT_EQ(c.brightness, 1);
  EXPECT_EQ(c.mouse_speed, 1);
  EXPECT_EQ(c.music_volume, 0);
}

TEST_F(ConfigTest, LoadClampsDrawDistanceAndVolumes) {
  // A damaged file once saved -32768 back as the draw distance.
  const struct {
    // The two bytes form a signed 16-bit number, low byte first. 0x00, 0x80 is -32768 and goes to
    // the lower limits 2049 and 0; 0xFF, 0x7F is 32767 and goes to 8193 and 100; 0xFF, 0xFF is -1.
    // The last pair is 64, too small for the distance but kept as a volume.
    std::uint8_t low, high;
    int draw_distance, volume;
  } cases[] = {{0x00, 0x80, 2049, 0}, {0xFF, 0x7F, 8193, 100}, {0xFF, 0xFF, 2049, 0}, {0x40, 0x00, 2049, 64}};
  for (const auto& k : cases) {
    c.set_defaults();
    c.save();
    std::string bytes = root.read("CONFIG.DAT");
    // Offset 48 holds the draw distance, the other three the volumes.
    for (std::size_t offset : {48, 52, 54, 57}) {
      bytes[offset] = static_cast<char>(k.low);
      bytes[offset + 1] = static_cast<char>(k.high);
    }
    root.write("CONFIG.DAT", bytes);
    Config loaded;
    ASSERT_TRUE(loaded.load());
    EXPECT_EQ(loaded.draw_distance, k.draw_distance) << int(k.high);
    EXPECT_EQ(loaded.stream_volume, k.volume) << int(k.high);
    EXPECT_EQ(loaded.music_volume, k.volume) << int(k.high);
    EXPECT_EQ(loaded.sound_volume, k.volume) << int(k.high);
  }
}

TEST_F(ConfigTest, SetQualityNeedsTheDevice) {
  // Values past either end wrap around: 5 gives 0 and -1 gives 3. Quality 1 falls back to 0
  // without cube maps and 2 without bump mapping, while 3 needs neither.
  const struct {
    int value;
    bool bump, cube;
    int stored;
  } cases[] = {{5, true, true, 0},  {-1, false, false, 3}, {1, true, false, 0}, {1, true, true, 1},
               {2, true, false, 2}, {2, false, true, 0},   {3, false, false, 3}};
  for (const auto& k : cases) {
    hooks.bump = k.bump;
    hooks.cube = k.cube;
    c.set_quality(static_cast<std::int8_t>(k.value));
    EXPECT_EQ(c.reflection_quality, k.stored) << k.value;
  }
}

TEST_F(ConfigTest, FailedSaveKeepsTheOldFile) {
  root.write("CONFIG.DAT", "old");
  // A directory under the temporary file's name keeps that file from being created, so the save
  // fails before it touches CONFIG.DAT. The message therefore says "creating" and not "writing".
  std::filesystem::create_directories(root.path() / "CONFIG.DAT.TMP");
  c.set_defaults();
  EXPECT_FALSE(c.save());
  EXPECT_EQ(root.read("CONFIG.DAT"), "old");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Error creating file CONFIG.DAT");
}

TEST_F(ConfigTest, AWriteFailingAtAnyStepKeepsTheOldFileAndSaysSo) {
  using platform::WriteStep;
  for (WriteStep step :
       {WriteStep::write, WriteStep::flush, WriteStep::sync, WriteStep::close, WriteStep::rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    root.write("CONFIG.DAT", "old");
    boxes.boxes.clear();
    c.set_defaults();
    platform::fail_next_write_step(step);
    EXPECT_FALSE(c.save());
    // Disarms the failure, so that none is left waiting for a later save.
    platform::fail_next_write_step(WriteStep::none);
    EXPECT_EQ(root.read("CONFIG.DAT"), "old");
    // A write that fails midway also removes its temporary file.
    EXPECT_FALSE(root.exists("CONFIG.DAT.TMP"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Error writing file CONFIG.DAT");
  }
  EXPECT_TRUE(c.save());
  EXPECT_EQ(file_bytes().size(), 91u);
}

TEST_F(ConfigTest, AppearanceTable) {
  c.set_appearance(4);
  EXPECT_EQ(c.appearance, 4);
  EXPECT_EQ(c.appearance_model, 6);
  EXPECT_EQ(c.appearance_value, 0);
  // Both derived fields are replaced, with nothing left over from appearance 4.
  c.set_appearance(2);
  EXPECT_EQ(c.appearance_model, 3);
  EXPECT_EQ(c.appearance_value, 1);
}
