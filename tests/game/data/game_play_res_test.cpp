/*
 * Feeds settings texts to GamePlayRes and checks what can be read back. Such a text holds section
 * names in braces, each followed by lines with a key in brackets and its value. The fixture packs
 * two texts into an archive image in memory and loads them through ShortResFile, while other tests
 * call parse directly on a string. Results are read through section, find, text and the typed
 * getters, and a refused text leaves its reason in error().
 */
#include "game/data/game_play_res.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/res_archive.h"
#include "tests/support/box_recorder.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Two entries: the second is read first.
const std::string FIRST_ENTRY =
    "{VIEW3D}\r\n[NEARCLIP]4.5\r\n[DUP]first\r\n{view3d}\r\n[lower]1\r\n~\r\n{AFTER}\r\n[LOST]1\r\n";
// The LONG line is as long as a line can be (265 characters).
const std::string SECOND_ENTRY = "/ a note\n\t indented note\n{VIEW3D}\n[FOGDIST]  800\n[LONG]" +
                                 std::string(259, 'x') +
                                 "\n[EMPTY]\n[DUP]second\n{OTHER}\n[KEEP]7\n#stop\n[GONE]1\n";

class GamePlayResTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datakit::ArchiveWriter writer(SHORT_NAME_ARCHIVE);
    writer.add("ONE", bytes(FIRST_ENTRY));
    writer.add("TWO", bytes(SECOND_ENTRY));
    const auto image = writer.build();
    ASSERT_TRUE(archive.open_memory(image.data(), image.size()));
    // The load runs while the local image still exists; after SetUp the tests read from res and no
    // longer touch the archive.
    ASSERT_TRUE(res.load(archive)) << res.error();
  }
  ShortResFile archive;
  GamePlayRes res;
};

TEST_F(GamePlayResTest, EntriesMergeIntoSortedSections) {
  // The repeated section holds the keys of both entries.
  const GamePlaySection* view = res.section("VIEW3D");
  ASSERT_NE(view, nullptr);
  EXPECT_STREQ(res.text("VIEW3D", "NEARCLIP"), "4.5");   // CR LF leaves no CR behind
  EXPECT_STREQ(res.text("VIEW3D", "FOGDIST"), "  800");  // leading blanks kept
  EXPECT_FLOAT_EQ(res.get_float("VIEW3D", "FOGDIST"), 800.0f);
  EXPECT_EQ(std::string(res.text("VIEW3D", "LONG")), std::string(255, 'x'));
  EXPECT_STREQ(res.text("VIEW3D", "EMPTY"), "");
  // A key that is present but empty converts to 0; only a key that is absent is fatal.
  EXPECT_FLOAT_EQ(res.get_float("VIEW3D", "EMPTY"), 0.0f);
  // Entries are read last to first; of a repeated key the first read wins.
  EXPECT_STREQ(res.text("VIEW3D", "DUP"), "second");
  // DUP counts twice: four keys come from the entry TWO and two from ONE, so the losing value is
  // still stored behind the winning one.
  EXPECT_EQ(view->key_count(), 6);

  // Names match exactly: capitals make other sections and keys.
  EXPECT_EQ(res.find("VIEW3D", "lower"), nullptr);
  EXPECT_NE(res.find("view3d", "lower"), nullptr);
  EXPECT_EQ(res.section("View3D"), nullptr);
  EXPECT_EQ(res.find("VIEW3D", "nearclip"), nullptr);

  // "#" ends its entry, "~" its own entry only.
  EXPECT_STREQ(res.text("OTHER", "KEEP"), "7");
  EXPECT_EQ(res.find("OTHER", "GONE"), nullptr);
  EXPECT_EQ(res.section("AFTER"), nullptr);
  // VIEW3D merged from both entries, view3d and OTHER; AFTER stands behind the "~" and adds none.
  EXPECT_EQ(res.section_count(), 3);
}

TEST_F(GamePlayResTest, LineEndsDoNotMatter) {
  std::string lf = FIRST_ENTRY;
  // The search restarts after each erase and ends when no CR is left, so both texts differ in
  // their line ends only.
  for (std::size_t at; (at = lf.find('\r')) != std::string::npos;) lf.erase(at, 1);
  GamePlayRes crlf_res, lf_res;
  ASSERT_TRUE(crlf_res.parse(FIRST_ENTRY.data(), FIRST_ENTRY.size()));
  ASSERT_TRUE(lf_res.parse(lf.data(), lf.size()));
  // The counts are asserted, not just expected, because the loops index both results with the same
  // number.
  ASSERT_EQ(crlf_res.section_count(), lf_res.section_count());
  for (int i = 0; i < lf_res.section_count(); ++i) {
    const GamePlaySection& a = crlf_res.section_at(i);
    const GamePlaySection& b = lf_res.section_at(i);
    EXPECT_STREQ(a.name, b.name);
    ASSERT_EQ(a.key_count(), b.key_count());
    for (std::size_t k = 0; k < a.keys.size(); ++k) {
      EXPECT_STREQ(a.keys[k].name, b.keys[k].name);
      EXPECT_STREQ(a.keys[k].value, b.keys[k].value);
    }
  }
}

TEST(GamePlayRes, MalformedLinesAreClearErrors) {
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"[KEY]1\n", "a key before any section"},
      {"{TOOLONGNA}\n", "a section name longer than 8 characters"},
      {"{SEC}\n[TOOLONGNA]1\n", "a key name longer than 8 characters"},
      {"{SEC\n", "a section line without \"}\""},
      {"{SEC}\n[KEY 1\n", "a key line without \"]\""},
  };
  for (const Case& c : cases) {
    GamePlayRes res;
    EXPECT_FALSE(res.parse(c.text.data(), c.text.size())) << c.text;
    // rfind from position 0 can match only at the start, so this checks a prefix and lets the
    // message go on with further details.
    EXPECT_EQ(res.error().rfind(c.error, 0), 0u) << res.error();
  }
  // A name of exactly 8 characters fits; the lines read before an error stay.
  GamePlayRes res;
  const std::string text = "{EIGHTCHR}\n[ABCDEFGH]1\n[KEEPS]2\n[NINECHARS]3\n";
  // The fourth line fails on its nine-character key, after two keys have been stored.
  EXPECT_FALSE(res.parse(text.data(), text.size()));
  EXPECT_EQ(res.get_int("EIGHTCHR", "ABCDEFGH"), 1);
  EXPECT_EQ(res.get_int("EIGHTCHR", "KEEPS"), 2);
}

TEST(GamePlayRes, OverlongLineLosesOneCharacterAndContinues) {
  // 265 characters make a line; the 266th is consumed as its terminator.
  const std::string text = "{S}\n[A]" + std::string(262, '1') + "X[B]2\n";
  GamePlayRes res;
  ASSERT_TRUE(res.parse(text.data(), text.size()));
  // Of the 262 digits that fit in the line, the value keeps 255.
  EXPECT_EQ(std::string(res.text("S", "A")).size(), 255u);
  EXPECT_STREQ(res.text("S", "B"), "2");
}

TEST(GamePlayRes, ConversionsOfValueTexts) {
  // Leading blanks are skipped and the number ends at the first character that doesn't belong to
  // it.
  EXPECT_FLOAT_EQ(setting_float(" 2.5x"), 2.5f);
  EXPECT_EQ(setting_int("  42 cells"), 42);
  // A number too large for 32 bits is held at the limit instead of wrapping round.
  EXPECT_EQ(setting_int("99999999999"), INT32_MAX);
  const platform::Vector v = setting_vector("(1.5, -2, 3)");
  EXPECT_FLOAT_EQ(v.x, 1.5f);
  EXPECT_FLOAT_EQ(v.y, -2.0f);
  EXPECT_FLOAT_EQ(v.z, 3.0f);
  EXPECT_FALSE(setting_flag_default_on("no"));
  // An empty text leaves the default in force, whereas "yes" below is not a word that switches a
  // flag on.
  EXPECT_TRUE(setting_flag_default_on(""));
  EXPECT_TRUE(setting_flag_default_off("True"));
  EXPECT_FALSE(setting_flag_default_off("yes"));
}

TEST(GamePlayRes, MissingSettingIsFatalAndNamesIt) {
  GamePlayRes res;
  const std::string text = "{VIEW3D}\n[FOGDIST]1\n";
  ASSERT_TRUE(res.parse(text.data(), text.size()));
  // The statement runs in a child process, since get_float ends the program here. The pattern is
  // matched against the child's stderr, with braces and brackets escaped because they are special
  // in a regular expression.
  EXPECT_EXIT(
      {
        BoxRecorder boxes;
        res.get_float("VIEW3D", "NEARCLIP");
      },
      ::testing::ExitedWithCode(254), "\\{VIEW3D\\} \\[NEARCLIP\\]");
}

}  // namespace
