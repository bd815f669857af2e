// OPINION.RES: entries read word by word into opinion groups, indexed by
// their opinion code, and the choice of a group's level.
#include "game/people/opinion_res.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/box_recorder.h"
#include "tests/support/opinion_table.h"

namespace {

// Parses one entry's text directly, with no table or opinion name involved, so the group's code
// plays no part in these tests.
OpinionGroup group_of(const std::string& text) {
  OpinionGroup g;
  OpinionRes::read_entry(g, text.data(), text.size());
  return g;
}

TEST(OpinionRes, ReadsClassFrequencyAndLevels) {
  // Keys match in either case. Lines opening with // or # are skipped whole, so the CLASS ANIMAL
  // in the note does not replace price. Each STR opens a new level, and the SERIOUS, CRITICISM and
  // COND lines after it belong to that level until the next STR.
  const OpinionGroup g = group_of(
      "// the fee\r\n"
      "class price\r\n"
      "REQ_FREQ 3\r\n"
      "# a note CLASS ANIMAL\r\n"
      "STR Far too dear\r\n"
      "SERIOUS 2\r\n"
      "CRITICISM 4\r\n"
      "COND ADMISSION_FEE > 10 && ZOO_RATING < 50\r\n"
      "STR\r\n"
      "A rip-off\r\n"
      "serious 300\r\n"
      "UNKNOWN 7\r\n");
  EXPECT_EQ(g.opinion_class, OPINION_CLASS_PRICE);
  EXPECT_EQ(g.required_frequency, 3);
  ASSERT_EQ(g.level_count(), 2);
  EXPECT_STREQ(g.levels[0].text, "Far too dear");
  EXPECT_EQ(g.levels[0].seriousness, 2);
  EXPECT_EQ(g.levels[0].criticism, 4);
  ASSERT_NE(g.levels[0].condition, nullptr);
  // An empty message means the condition compiled without complaint.
  EXPECT_EQ(g.levels[0].condition->compile_message(), "");
  EXPECT_STREQ(g.levels[1].text, "A rip-off") << "a key alone on its line takes the next line";
  // 300 is held at 127, the top of a signed byte, where plain truncation would have left 44.
  EXPECT_EQ(g.levels[1].seriousness, 127) << "kept in its byte";
  EXPECT_EQ(g.levels[1].condition, nullptr);
  EXPECT_EQ(group_of("CLASS NONSUCH\r\n").opinion_class, 0);
}

TEST(OpinionRes, LongTextsAreCutAndStrayKeysDropped) {
  BoxRecorder boxes;
  const std::string long_text(1500, 'x');
  const OpinionGroup g = group_of("SERIOUS 3\r\nSTR " + long_text + "\r\nCOND " + long_text + "\r\n");
  ASSERT_EQ(g.level_count(), 1);
  // The text reads back as exactly TEXT_SIZE characters, so its terminator has to fit after them.
  EXPECT_EQ(std::string(g.levels[0].text), std::string(OpinionLevel::TEXT_SIZE, 'x'));
  EXPECT_EQ(g.levels[0].seriousness, 0) << "a key before the first STR fills no level";
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(boxes.boxes[0].text.find("OPINION.RES"), std::string::npos);
  // A condition line is read up to its 1,234th character.
  for (const int blanks : {OpinionRes::LINE_SIZE - 5, OpinionRes::LINE_SIZE - 1}) {
    // Only the text after the key counts towards the limit. With LINE_SIZE - 5 blanks, 0, the
    // blanks and || 1 make 1 + (LINE_SIZE - 5) + 4 = LINE_SIZE characters, so the whole condition
    // is read and holds. With LINE_SIZE - 1 blanks the limit falls just before ||, leaving a bare
    // 0 that fails.
    OpinionGroup cut = group_of("STR a\r\nSERIOUS 1\r\nCOND 0" + std::string(static_cast<std::size_t>(blanks), ' ') +
                                "|| 1\r\n");
    EXPECT_EQ(cut.best_level(nullptr, nullptr), blanks < OpinionRes::LINE_SIZE - 1 ? 1 : 0) << blanks;
  }
}

// Ties keep the earlier level; a level without a condition never holds.
TEST(OpinionRes, TheMostSeriousLevelThatHoldsWins) {
  struct Case {
    // Seriousness, criticism and condition text for each level, in file order.
    std::vector<std::tuple<int, int, std::string>> levels;
    int best;
  };
  // The result is a position counted from 1, with 0 when no level holds. In the second row the
  // first 3 fails its condition, so the equal 3 behind it wins as level 3.
  const Case cases[] = {
      {{{1, 0, "1"}, {3, 0, "1"}, {3, 0, "1"}, {2, 0, "1"}}, 2},
      {{{1, 0, "1"}, {3, 0, "0"}, {3, 0, "1"}, {2, 0, "1"}}, 3},
      {{{1, 0, "0"}, {2, 0, "0"}}, 0},
      {{{5, 0, "1"}, {4, 0, "1"}, {5, 0, "1"}}, 1},
  };
  for (const Case& c : cases) {
    OpinionGroup g = group_of(opinion_text(1, c.levels));
    // The conditions are plain constants, so null can stand in for both arguments.
    EXPECT_EQ(g.best_level(nullptr, nullptr), c.best) << c.levels.size();
  }
  OpinionGroup none = group_of("STR no condition\r\nSERIOUS 9\r\nSTR held\r\nSERIOUS 1\r\nCOND 1\r\n");
  EXPECT_EQ(none.best_level(nullptr, nullptr), 2);
}

TEST(OpinionRes, GroupsAreFoundByCodeAndStrangeEntriesDropped) {
  // Must exist before the table, because loading the table is what reports the unknown name.
  BoxRecorder boxes;
  OpinionTable table({{"FEE", opinion_text(1, {{1, 1, "1"}})},
                      {"NOTANOPINION", opinion_text(1, {{1, 1, "1"}})},
                      {"nofood", opinion_text(2, {{1, 1, "1"}, {2, 1, "1"}})},
                      {"BEING_ATTACKED", opinion_text(1, {{4, 5, "1"}})}});
  EXPECT_TRUE(opinion_res.loaded());
  EXPECT_EQ(opinion_res.group_count(), 3);
  ASSERT_NE(opinion_res.group(OPINION_NOFOOD), nullptr);
  // Groups are looked up by code, not by their place in the file, and the lower-case entry name
  // still finds its code.
  EXPECT_EQ(opinion_res.group(OPINION_NOFOOD)->code, OPINION_NOFOOD);
  EXPECT_EQ(opinion_res.group(OPINION_NOFOOD)->level_count(), 2);
  EXPECT_EQ(opinion_res.group(10)->code, 10);
  EXPECT_EQ(opinion_res.group(OPINION_BEING_ATTACKED)->level(1)->criticism, 5);
  // level() counts from 1 and gives null past the end, unlike the levels array, which is indexed
  // from 0.
  EXPECT_EQ(opinion_res.group(OPINION_BEING_ATTACKED)->level(2), nullptr);
  // A code that no entry filled gives null, and so does a negative one, so callers have to test
  // the result.
  for (const int n : {0, 2, 38, -1}) EXPECT_EQ(opinion_res.group(n), nullptr) << n;
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("NOTANOPINION"), std::string::npos);
  EXPECT_EQ(opinion_code("TOO_MANY_ANIMAL_CONTAINER"), 37);
  EXPECT_STREQ(opinion_name(8), "UNHAPPYA");
  opinion_res.release();
  EXPECT_EQ(opinion_res.group(OPINION_NOFOOD), nullptr);
  EXPECT_FALSE(opinion_res.loaded());
}

}  // namespace
