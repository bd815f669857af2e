// The light and environment settings: entry names, the blocks and keys of
// both scripts, look-ups by name, and loading from the archives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/res_format.h"
#include "engine/core/text_reader.h"
#include "game/data/environment_sys_res.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

// Script lines end in CR LF, as the data kit writes them.
LightSetting parse_light(std::string text, const char* entry = "L") {
  // The parameter is this function's own copy, so the line end can be added without touching the
  // caller's string, and the buffer the reader is opened on outlives the reader.
  text += "\r\n";
  TextReader reader;
  reader.open_memory(text.data(), text.size());
  LightSetting record;
  // The entry name is passed beside the text because the record's name comes from it and not from
  // the script.
  environment_sys_res.parse_light_settings(reader, record, entry);
  return record;
}

// Stage and weather names are looked up in the light settings the shared table holds at the time
// of the call, so a test that needs them resolved fills that table first. Without a match the
// number stays 0.
EnvironmentSetting parse_environment(std::string text) {
  text += "\r\n";
  TextReader reader;
  reader.open_memory(text.data(), text.size());
  EnvironmentSetting record;
  environment_sys_res.parse_environments(reader, record, "E");
  return record;
}

// The archive is built in memory and returned as a string for TempRoot to write. Copying by range
// keeps zero bytes, which a C string would end at.
std::string archive_bytes(const std::vector<std::pair<std::string, std::string>>& entries) {
  datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
  for (const auto& [name, text] : entries) writer.add(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  const std::vector<std::uint8_t> bytes = writer.build();
  return std::string(bytes.begin(), bytes.end());
}

class EnvironmentSettings : public ::testing::Test {
 protected:
  // The table is a global, so entries a test adds by hand or loads would otherwise reach the next
  // test. This also runs when an ASSERT ends a test early.
  void TearDown() override { environment_sys_res.release(); }
  BoxRecorder boxes;
};

TEST_F(EnvironmentSettings, RecordNamesDropFolderAndExtensionAndKeep32Characters) {
  const struct {
    const char* entry;
    const char* name;
  } cases[] = {
      {"LIGHTS\\DAWN.TXT", "DAWN"},
      {"A\\B\\NIGHT", "NIGHT"},
      {"DAY.X.Y", "DAY"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
  };
  for (const auto& c : cases) EXPECT_STREQ(parse_light("", c.entry).name, c.name) << c.entry;
}

TEST_F(EnvironmentSettings, LightSettingBlocksFillSlotsScatteringAndFog) {
  // The word LightSetting in the // line must not open a block. Block names match without case, so
  // the lower-case one fills the second slot.
  const LightSetting s = parse_light(
      "// a comment line LightSetting\r\n"
      "LightSetting Type directional Red 200.7 Green 10 Blue 20 Alpha 255 VDir 0.5 HDir 1.25 ~\r\n"
      "# another comment ~\r\n"
      "lightsetting Type SPOT Red 5 ~\r\n"
      "ScatteringConstants Red 200.7 DirectionZ -2 ~\r\n"
      "FogColor Red 200.7 Alpha 128 ~\r\n");
  ASSERT_EQ(s.light_count, 2);
  EXPECT_EQ(s.lights[0].present, 1);
  EXPECT_EQ(s.lights[0].type, 1);
  EXPECT_FLOAT_EQ(s.lights[0].red, 200.0f);  // whole numbers in a light block
  EXPECT_FLOAT_EQ(s.lights[0].green, 10.0f);
  EXPECT_FLOAT_EQ(s.lights[0].vertical_direction, 0.5f);
  EXPECT_FLOAT_EQ(s.lights[0].horizontal_direction, 1.25f);
  EXPECT_EQ(s.lights[1].present, 1);
  EXPECT_EQ(s.lights[1].type, 0);  // an unknown type keeps ambient
  // Unlike a light block, the scattering block keeps the fraction.
  EXPECT_FLOAT_EQ(s.scattering.sun_colour[0], 200.7f);
  // Only DirectionZ given: the default x and y with it, normalised.
  const float n = std::sqrt(0.0628f * 0.0628f + 4.0f);
  EXPECT_FLOAT_EQ(s.scattering.sun_direction[0], 0.0f);
  // The length n is about 2.001, which gives roughly 0.0314 for y and -0.9995 for z.
  EXPECT_NEAR(s.scattering.sun_direction[1], 0.0628f / n, 1e-6);
  EXPECT_NEAR(s.scattering.sun_direction[2], -2.0f / n, 1e-6);
  // Keys left out of a ScatteringConstants block take these defaults. They come with the block: a
  // script without one leaves zeros, as the next test checks.
  EXPECT_FLOAT_EQ(s.scattering.sun_colour[1], 0.8328f);
  EXPECT_FLOAT_EQ(s.scattering.sun_colour[3], 100.0f);
  EXPECT_FLOAT_EQ(s.scattering.rayleigh_multiplier, 0.2f);
  EXPECT_FLOAT_EQ(s.scattering.extinction_scale, 1.0f);
  EXPECT_FLOAT_EQ(s.scattering.terrain_reflectance[0], 0.0138f);
  EXPECT_EQ(s.has_fog_colour, 1);
  EXPECT_FLOAT_EQ(s.fog_colour[0], 200.7f);
  EXPECT_FLOAT_EQ(s.fog_colour[3], 128.0f);
}

TEST_F(EnvironmentSettings, WithoutBlocksEverythingIsZeroAndAThirdLightIsDroppedWithAWarning) {
  const LightSetting empty = parse_light("Nothing here");
  EXPECT_EQ(empty.light_count, 0);
  EXPECT_EQ(empty.lights[0].present, 0);
  EXPECT_EQ(empty.has_fog_colour, 0);
  EXPECT_FLOAT_EQ(empty.scattering.sun_colour[3], 0.0f);
  EXPECT_FLOAT_EQ(empty.scattering.terrain_reflectance[0], 0.0f);

  // Blocks end at ~ and not at the line end, so several fit on one line. The third light must not
  // overwrite a slot, and the fog block after it must still be read.
  const LightSetting three = parse_light("LightSetting Red 1 ~ LightSetting Red 2 ~ LightSetting Red 3 ~ FogColor Red 9");
  EXPECT_EQ(three.light_count, 2);
  EXPECT_FLOAT_EQ(three.lights[0].red, 1.0f);
  EXPECT_FLOAT_EQ(three.lights[1].red, 2.0f);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("LightSetting"), std::string::npos);
  // A block the text ends inside closes there.
  EXPECT_FLOAT_EQ(three.fog_colour[0], 9.0f);
}

TEST_F(EnvironmentSettings, EnvironmentScriptKeysBlocksAndStages) {
  // These two hand-made entries take the place of a loaded light archive. Their index counts from
  // 1, since 0 means no light setting.
  environment_sys_res.light_settings.resize(2);
  std::snprintf(environment_sys_res.light_settings[0].name, 33, "DAWN");
  environment_sys_res.light_settings[0].index = 1;
  std::snprintf(environment_sys_res.light_settings[1].name, 33, "RAIN");
  environment_sys_res.light_settings[1].index = 2;

  const EnvironmentSetting e = parse_environment(
      "CloudTexture1 clouds_a CloudTexture2 clouds_b SkyMesh SKY.SMO\r\n"
      "DLIGHT_FOLLOW_CAM y\r\n"
      "Rain Probability 30 Percentage 60 PE RAINFALL LightStage rain ~\r\n"
      "LightStageChange StageName dawn StartTime 360 ~\r\n"
      "LightStageChange StartTime 720 StageName MISSING ~\r\n"
      "LightStageChange StageName RAIN ~\r\n");
  EXPECT_STREQ(e.cloud_texture_1, "clouds_a");
  EXPECT_STREQ(e.cloud_texture_2, "clouds_b");
  EXPECT_STREQ(e.sky_mesh, "SKY.SMO");
  EXPECT_EQ(e.light_follows_camera, 1);
  EXPECT_FLOAT_EQ(e.rain.probability, 30.0f);
  EXPECT_FLOAT_EQ(e.rain.percentage, 60.0f);
  EXPECT_STREQ(e.rain.effect, "RAINFALL");
  // The script says "rain" and the entry is RAIN: the match ignores case and gives that entry's
  // number, 2.
  EXPECT_EQ(e.rain.light_setting, 2);
  EXPECT_FLOAT_EQ(e.snow.probability, 0.0f);  // no Snow block: never snows
  // Stages stay in script order and are not sorted by time (360, 720, 0). A stage with an unknown
  // name keeps its place.
  ASSERT_EQ(e.stage_count(), 3);
  EXPECT_EQ(e.stages[0].light_setting, 1);
  EXPECT_FLOAT_EQ(e.stages[0].start_time, 360.0f);
  EXPECT_EQ(e.stages[1].light_setting, 0);  // unknown name
  EXPECT_FLOAT_EQ(e.stages[1].start_time, 720.0f);
  EXPECT_EQ(e.stages[2].light_setting, 2);
  EXPECT_FLOAT_EQ(e.stages[2].start_time, 0.0f);  // left out: zero

  const struct {
    const char* word;
    std::uint8_t follows;
  } follow_cases[] = {{"Y", 1}, {"y", 1}, {"yes", 0}, {"N", 0}};
  // Only the single letter in either case switches it on. Each case parses into a new record, so
  // no flag carries over from the one before.
  for (const auto& c : follow_cases)
    EXPECT_EQ(parse_environment(std::string("DLIGHT_FOLLOW_CAM ") + c.word).light_follows_camera, c.follows) << c.word;
  // Names are cut at 32 characters.
  EXPECT_EQ(std::string(parse_environment("SkyMesh " + std::string(40, 'S')).sky_mesh), std::string(32, 'S'));
}

TEST_F(EnvironmentSettings, InitLoadsBothArchivesInOrderAndFindsNamesInAnyCase) {
  TempRoot root;
  root.write("RESOURCE/LIGHTSTG.RES",
             archive_bytes({{"DAWN", "LightSetting Red 10 ~"}, {"LIGHTS\\NIGHT.TXT", "LightSetting Red 20 ~"}}));
  root.write("RESOURCE/ENVIR.RES", archive_bytes({{"ZOOS1L1W", "LightStageChange StageName night ~"}}));
  environment_sys_res.init();
  EXPECT_TRUE(environment_sys_res.initialised());
  ASSERT_EQ(environment_sys_res.light_setting_count(), 2);
  EXPECT_EQ(environment_sys_res.find_light_setting("night"), 2);
  EXPECT_EQ(environment_sys_res.find_light_setting("Dawn"), 1);
  EXPECT_EQ(environment_sys_res.find_light_setting("DUSK"), 0);
  EXPECT_EQ(environment_sys_res.light_setting(2)->index, 2);
  // Valid numbers run from 1 to the count. Both 0, the result of a failed look-up, and one past
  // the end give null.
  EXPECT_EQ(environment_sys_res.light_setting(3), nullptr);
  EXPECT_EQ(environment_sys_res.light_setting(0), nullptr);
  const std::int16_t e = environment_sys_res.find_environment("zoos1l1w");
  ASSERT_EQ(e, 1);
  // The stage names resolve because the light settings loaded first.
  EXPECT_EQ(environment_sys_res.environment(e)->stages[0].light_setting, 2);

  // TearDown releases once more after this, so a second release must do no harm.
  environment_sys_res.release();
  EXPECT_FALSE(environment_sys_res.initialised());
  EXPECT_EQ(environment_sys_res.environment_count(), 0);
}

TEST_F(EnvironmentSettings, MissingArchivesLeaveNoSettingsWithAWarning) {
  TempRoot root;
  environment_sys_res.init();
  EXPECT_EQ(environment_sys_res.light_setting_count(), 0);
  EXPECT_EQ(environment_sys_res.environment_count(), 0);
  // One warning for each archive: the missing light settings do not stop the environments from
  // being tried.
  EXPECT_EQ(boxes.boxes.size(), 2u);
}

}  // namespace
