/*
 * Builds texture effect entries as labelled text, parses them through an in-memory TextReader and
 * compares the resulting record field by field. The text helpers nest: one writes the head and a
 * single level, the other the stage lines below it, so a test varies just the words it is about.
 * Further tests pack such entries into an archive and look them up by name and number, or start
 * from a temporary game root with and without the game data. Calls that end the process run under
 * EXPECT_EXIT, in a child process, so the test goes on afterwards.
 */
#include "engine/render/texture_effect_res.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_reader.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"
#include "tools/datakit/lib/data_kit.h"

namespace {

// No terminator is added: an archive entry is exactly as long as its text.
std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// One stage's values after its labels; `bump` is the bump flag's word.
std::string stage_text(const std::string& colour_op, const std::string& bump,
                       const std::string& address_u = "true") {
  // Labels repeat within a stage (m four times, su and sv twice), so the order of the values
  // decides their fields and must stay as it is.
  std::string s =
      "aa: texture ab: diffuse ao: arg1 ca: texture cb: current co: " + colour_op + " r: current\r\n";
  s += "fi: 40 fc: 3 tex: grass su: 0.5 au: " + address_u + " sv: 0.25 av: false\r\n";
  s += "bump: " + bump + "\r\n";
  // These six values follow only the exact word "true", the same condition on which the parser
  // reads them. With "TRUE" they are absent and env comes straight after the flag.
  if (bump == "true") s += "m: 0.5 m: -1 m: 2 m: 1e1 ls: 0.75 lo: .5\r\n";
  s += "env: true proj: false ou: 0.1 ov: 0.2 su: 3 sv: 4\r\n";
  return s;
}

std::string effect_text(const std::string& name, const std::string& stages) {
  // Both counts are fixed at 1, so `stages` has to be one stage_text. The 7 after n is not the
  // number used for lookup: the archive test finds such an entry as number 1.
  return "n: 7 levels: 1 name: " + name + "\r\nmat: 2 stages: 1 tint: 200 value: 1.5\r\n" + stages;
}

// The number is set before parsing, as the text does not supply it; the refusal test relies on 3
// still being there afterwards. Callers that need just the record leave out `ok` and `error`.
TextureEffect parse(const std::string& text, bool* ok = nullptr, std::string* error = nullptr) {
  TextReader reader;
  reader.open_memory(text.data(), text.size());
  TextureEffect r;
  r.number = 3;
  const bool accepted = TextureEffectRes::parse_entry(reader, r, error);
  if (ok) *ok = accepted;
  return r;
}

TEST(TextureEffectRes, ReadsAStageWithItsBumpValues) {
  TextureEffect r = parse(effect_text("Water", stage_text("modulate2", "true")));
  EXPECT_STREQ(r.name, "Water");
  EXPECT_EQ(r.level_count, 1);
  EXPECT_EQ(r.material_number[0], 2);
  EXPECT_EQ(r.stage_count[0], 1);
  EXPECT_EQ(r.tint_alpha[0], 200);
  EXPECT_FLOAT_EQ(r.level_value[0], 1.5f);
  EXPECT_EQ(r.alpha_arg1[0][0], 2);
  EXPECT_EQ(r.alpha_op[0][0], 2);
  EXPECT_EQ(r.colour_arg2[0][0], 1);
  EXPECT_EQ(r.colour_op[0][0], 5);
  EXPECT_EQ(r.frame_count[0][0], 3);
  EXPECT_STREQ(r.texture_name[0][0], "grass");
  // Address words are stored as 1 for true and 3 for false, unlike the plain flags below, which
  // are 1 and 0.
  EXPECT_EQ(r.address_u[0][0], 1);
  EXPECT_EQ(r.address_v[0][0], 3);
  EXPECT_EQ(r.bump[0][0], 1);
  // The m values are taken in reading order: the second, -1, lands here and the fourth, 1e1, in
  // bump_11 as 10, so exponents are accepted. The offset ".5" shows that a leading digit is not
  // needed.
  EXPECT_FLOAT_EQ(r.bump_01[0][0], -1.0f);
  EXPECT_FLOAT_EQ(r.bump_11[0][0], 10.0f);
  EXPECT_FLOAT_EQ(r.bump_luminance_offset[0][0], 0.5f);
  EXPECT_EQ(r.environment[0][0], 1);
  // This is the sv of the last line, 4, and not the 0.25 given under the same label earlier.
  EXPECT_FLOAT_EQ(r.scale_v[0][0], 4.0f);
}

TEST(TextureEffectRes, OnlyLowerCaseTrueIsTrue) {
  // "TRUE" is false, so the next value is read as the environment flag and
  // everything after it moves up by one.
  TextureEffect r = parse(effect_text("w", stage_text("modulate", "TRUE", "True")));
  EXPECT_EQ(r.bump[0][0], 0);
  EXPECT_EQ(r.address_u[0][0], 3);
  EXPECT_FLOAT_EQ(r.bump_00[0][0], 0.0f);
  EXPECT_EQ(r.environment[0][0], 1);  // "true" of "env" read in its place
  EXPECT_EQ(r.projection[0][0], 0);
}

TEST(TextureEffectRes, OperationKeywords) {
  // Arguments and operations share one word list, so "current" and "disable" both give 1. Matching
  // ignores case but needs the whole word: "modulate2x" is not taken for "modulate2". Unknown and
  // empty words give 0, which is also the value of "diffuse".
  struct Case {
    const char* word;
    std::int32_t value;
  } cases[] = {{"modulate2", 5},
               {"MoDuLaTe2", 5},
               {"modulate2x", 0},
               {"disable", 1},
               {"lerp", 26},
               {"current", 1},
               {"diffuse", 0},
               {"complement", 0x12},
               {"alphareplicate", 0x20},
               {"force_dword", 0x7FFFFFFF},
               {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(TextureEffectRes::parse_operation(c.word), c.value) << c.word;
  // An unknown operation does not refuse the entry; its 0 is stored like any other value.
  TextureEffect r = parse(effect_text("w", stage_text("modulate2x", "false")));
  EXPECT_EQ(r.colour_op[0][0], 0);
}

TEST(TextureEffectRes, EmptyLevelsAndShortTexts) {
  // With no levels, parsing ends after the name, so the 9 after mat is not stored.
  TextureEffect none = parse("n: 1 levels: 0 name: nothing mat: 9 stages: 2\r\n");
  EXPECT_STREQ(none.name, "nothing");
  EXPECT_EQ(none.material_number[0], 0);
  // A level without stages reads its four values; the next level follows.
  TextureEffect two = parse(
      "n: 1 levels: 2 name: two\r\nmat: 4 stages: 0 tint: 7 value: 2\r\nmat: 5 stages: 1 tint: 8 value: "
      "3\r\n" +
      stage_text("add", "false"));
  EXPECT_EQ(two.tint_alpha[0], 7);
  EXPECT_EQ(two.material_number[1], 5);
  EXPECT_EQ(two.colour_op[1][0], 7);
  // Cut short: the missing values are 0, false and empty names.
  bool ok = false;
  TextureEffect cut =
      parse("n: 1 levels: 1 name: cut\r\nmat: 4 stages: 1 tint: 9 value: 1\r\naa: texture\r\n", &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(cut.alpha_arg1[0][0], 2);
  EXPECT_EQ(cut.colour_op[0][0], 0);
  EXPECT_STREQ(cut.texture_name[0][0], "");
  // A missing address word counts as false, which this field stores as 3, not 0.
  EXPECT_EQ(cut.address_u[0][0], 3);
  EXPECT_FLOAT_EQ(cut.scale_u[0][0], 0.0f);
}

TEST(TextureEffectRes, EntriesThatDoNotFitTheRecordAreRefused) {
  // One character more than the 32 that a name may have.
  const std::string long_name(33, 'x');
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"n: 1 levels: 6 name: many\r\n", "level count outside 0 to 5"},
      {"n: 1 levels: -1 name: negative\r\n", "level count outside 0 to 5"},
      {"n: 1 levels: 1 name: wide\r\nmat: 1 stages: 5 tint: 0 value: 0\r\n", "stage count outside 0 to 4"},
      {"n: 1 levels: 0 name: " + long_name + "\r\n", "name longer than 32 characters"},
  };
  for (const Case& c : cases) {
    // Starts as true so that the expected false can only come from parse.
    bool ok = true;
    std::string error;
    TextureEffect r = parse(c.text, &ok, &error);
    EXPECT_FALSE(ok) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(r.number, 3);
    // A refused record is emptied apart from its number. The "wide" entry shows it: its level
    // count and name were read before the stage count of 5 was rejected.
    EXPECT_EQ(r.level_count, 0);
    EXPECT_STREQ(r.name, "");
  }
  std::string text = effect_text("w", stage_text("add", "false"));
  // The texture name inside a stage has a length limit too, and breaking it refuses the whole
  // entry.
  text.replace(text.find("grass"), 5, long_name);
  bool ok = true;
  parse(text, &ok);
  EXPECT_FALSE(ok);
  // Exactly 32 characters fit.
  parse("n: 1 levels: 0 name: " + std::string(32, 'y') + "\r\n", &ok);
  EXPECT_TRUE(ok);
}

TEST(TextureEffectRes, TableFromAnArchiveFindsNamesAndChecksNumbers) {
  datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
  writer.add("A", bytes(effect_text("Ripple", stage_text("add", "false"))));
  writer.add("B", bytes("n: 1 levels: 9 name: bad\r\n"));
  writer.add("C", bytes(effect_text("RIPPLE", stage_text("lerp", "false"))));
  const auto archive = writer.build();
  // Has to exist before the load, since the message about entry B appears during it.
  BoxRecorder boxes;
  TextureEffectRes table;
  ASSERT_TRUE(table.load_memory(archive.data(), archive.size()));
  // A refused entry keeps its place. Were B dropped, C would become number 2 and all later numbers
  // would shift.
  EXPECT_EQ(table.count, 3);
  EXPECT_EQ(table.find("ripple"), 1);  // the lower of two equal names
  // Numbers start at 1, which leaves 0 free to mean "not found"; get(0) is therefore fatal, like a
  // number past the end.
  EXPECT_EQ(table.find("missing"), 0);
  EXPECT_EQ(table.get(3).colour_op[0][0], 26);
  EXPECT_EQ(table.get(2).number, 2);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "TEXTEFF.RES entry 2: level count outside 0 to 5");
  EXPECT_EXIT(table.get(4), ::testing::ExitedWithCode(254), "TextureEffectRes::get: no effect 4");
  EXPECT_EXIT(table.get(0), ::testing::ExitedWithCode(254), "TextureEffectRes::get");
  table.release();
  EXPECT_EQ(table.count, 0);
  EXPECT_EQ(table.find("ripple"), 0);
}

TEST(TextureEffectRes, TheGameDataHasTheNamedEffects) {
  TempRoot root;
  copy_game_data_tree(root.path());
  BoxRecorder boxes;
  TextureEffectRes table;
  table.init();
  EXPECT_TRUE(table.loaded());
  // A refused entry would show a box, so an empty list means that every entry of the game's
  // archive was accepted.
  EXPECT_TRUE(boxes.boxes.empty());
  for (const char* name : {"cloud_layer_1", "cloud_layer_2", "BumpEnvWaterRiverR", "NormalWater"})
    EXPECT_NE(table.find(name), 0) << name;
  const TextureEffect& river = table.get(table.find("BumpEnvWaterRiverR"));
  EXPECT_EQ(river.level_count, 2);
  EXPECT_EQ(river.colour_op[0][0], 22);
  EXPECT_EQ(river.colour_op[1][0], 23);
  // The first index is the level, the second the stage: this is the second stage of the first
  // level.
  EXPECT_EQ(river.environment[0][1], 1);
  EXPECT_EQ(river.projection[0][2], 1);  // the river water's render target
  // Plain water: ripples bend the body colour, then its light is added.
  const TextureEffect& water = table.get(table.find("NormalWater"));
  EXPECT_EQ(water.stage_count[0], 3);
  EXPECT_EQ(water.colour_op[0][0], 22);
  EXPECT_EQ(water.bump[0][0], 1);
  EXPECT_EQ(water.colour_op[0][1], 4);
  EXPECT_EQ(water.colour_op[0][2], 8);
}

TEST(TextureEffectRes, AMissingArchiveIsFatal) {
  TempRoot root;
  // The temporary root is empty, so init finds no archive and ends the process with code 254,
  // naming the file.
  TextureEffectRes table;
  EXPECT_EXIT(table.init(), ::testing::ExitedWithCode(254), "TEXTEFF.RES");
}

}  // namespace
