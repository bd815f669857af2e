/*
 * Checks how animation scripts become groups, entries and a shared table of file names, and how
 * entries are then looked up. Each test feeds script text through the fixture's parse, which
 * appends one group to a single AnimationRes, so groups are numbered in the order of the calls and
 * a file named by one script is known to the next. The lookups then read back what the parser
 * stored, by number or by name, with their fallbacks.
 */
#include "game/data/animation_res.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_reader.h"
#include "game/data/animation_names.h"

namespace {

// GoogleTest builds a new fixture for each test, so group and file numbers start again from 1.
class AnimationResTest : public ::testing::Test {
 protected:
  // Parses a script as group number `n` of the table.
  bool parse(const std::string& script, std::string* error = nullptr) {
    // The group is added before its number is taken, so the size already counts it and the first
    // call gives 1. A refused script leaves its group in the table too.
    AnimationGroup& g = res.groups.emplace_back();
    g.number = static_cast<std::int16_t>(res.groups.size());
    TextReader reader;
    reader.open_memory(script.data(), script.size());
    return res.parse_group(reader, g, error);
  }
  // Needs an earlier parse call, since back() on an empty container is undefined.
  AnimationGroup& last() { return res.groups.back(); }

  AnimationRes res;
};

TEST_F(AnimationResTest, FindEntryFallsBackToTheDefaultConditionThenTheFirstEntry) {
  // Gives four entries: 1 is WALK without a condition, 2 is WALK for COND_SWIM, 3 and 4 are equal
  // IDLE entries.
  ASSERT_TRUE(parse("CODE WALK AM2_NAME A\r\nCODE WALK CONDITION COND_SWIM\r\nCODE IDLE\r\nCODE IDLE\r\n"));
  const int walk = action_code("WALK"), idle = action_code("IDLE");
  const int swim = condition_code("COND_SWIM"), sick = condition_code("COND_SICK");
  struct Case {
    int action, condition, expected;
  } cases[] = {{walk, swim, 2},
               {walk, sick, 1},
               {walk, 0, 1},
               {action_code("EAT_EAT"), sick, 1},
               {action_code("EAT_EAT"), 0, 1},
               {idle, 0, 3}};  // of two equal entries the earlier
  for (const Case& c : cases)
    EXPECT_EQ(res.find_entry(1, c.action, c.condition)->number, c.expected) << c.action;
  // The lookup by names ignores case and takes an empty or null condition as the default one.
  // Unlike find_entry, it answers 0 for an unknown action instead of falling back to the first
  // entry.
  EXPECT_EQ(last().find_entry_by_names("walk", "cond_swim"), 2);
  EXPECT_EQ(last().find_entry_by_names("WALK", ""), 1);
  EXPECT_EQ(last().find_entry_by_names("WALK", nullptr), 1);
  EXPECT_EQ(last().find_entry_by_names("JUMP_HIGH", nullptr), 0);

  ASSERT_TRUE(parse(""));  // a group without entries has nothing to play
  EXPECT_EQ(res.find_entry(2, walk, 0), nullptr);
  // Groups count from 1 and two exist by now, so 3 and 0 lie just outside the table.
  EXPECT_EQ(res.find_entry(3, walk, 0), nullptr);
  EXPECT_EQ(res.find_entry(0, walk, 0), nullptr);
}

TEST_F(AnimationResTest, KeysFillTheNewestEntry) {
  // The CODE inside the first line's comment must not open an entry, or the count below would be
  // 3. Doubled blanks, the comma, the colon and the line break all merely separate words.
  ASSERT_TRUE(
      parse("// a comment line CODE IDLE\r\n"
            "CODE  WALK  CONDITION COND_SWIM, AM2_NAME: Lion ANIM_NAME SWIM_FAST\r\n"
            "  BLEND_TIME 1234567 PARA1 3.14159265 PARA2 2.5 ~ // PARA2 9\r\n"
            "CODE NO_SUCH_ACTION CONDITION NO_SUCH_CONDITION BLEND_TIM 300 PARA1 -1.5e2\r\n"));
  ASSERT_EQ(last().entry_count(), 2);
  const AnimationEntry& e = *last().entry(1);
  EXPECT_EQ(e.group, 1);
  EXPECT_EQ(e.number, 1);
  EXPECT_EQ(e.action, action_code("WALK"));
  EXPECT_EQ(e.condition, condition_code("COND_SWIM"));
  EXPECT_STREQ(e.anim_name, "SWIM_FAST");
  EXPECT_EQ(e.blend_time, 12345);      // the first five characters
  EXPECT_FLOAT_EQ(e.para1, 3.14159f);  // the first seven
  EXPECT_FLOAT_EQ(e.para2, 2.5f);      // the comment's PARA2 is skipped
  ASSERT_EQ(e.file, 1);
  EXPECT_STREQ(res.file_entry(1)->name, "Lion");

  const AnimationEntry& unknown = *last().entry(2);
  // Unknown action and condition names are stored as -1; they neither refuse the script nor drop
  // the entry.
  EXPECT_EQ(unknown.action, -1);
  EXPECT_EQ(unknown.condition, -1);
  EXPECT_EQ(unknown.blend_time, 0);  // misspelt key: it and its argument skipped
  EXPECT_FLOAT_EQ(unknown.para1, -150.0f);
  EXPECT_EQ(unknown.file, 0);
  EXPECT_EQ(unknown.animation(), nullptr);
}

TEST_F(AnimationResTest, FileNamesAreSharedWithoutCase) {
  // LION takes number 1 before any script is read, so the script's lion reuses it, Tiger becomes
  // 2, and the second group's TIGER finds 2 again.
  EXPECT_EQ(res.add_file("LION"), 1);
  ASSERT_TRUE(parse("CODE IDLE AM2_NAME lion CODE WALK AM2_NAME Tiger\r\n"));
  ASSERT_TRUE(parse("CODE IDLE AM2_NAME TIGER\r\n"));
  EXPECT_EQ(res.group(1)->entry(1)->file, 1);
  EXPECT_EQ(res.group(1)->entry(2)->file, 2);
  EXPECT_EQ(res.group(2)->entry(1)->file, 2);
  EXPECT_EQ(res.file_count(), 2);
  EXPECT_EQ(res.find_file("tiger"), 2);
  EXPECT_EQ(res.find_file("ZEBRA"), 0);
  // A file name added directly is cut to 32 characters, whereas an ANIM_NAME that is too long
  // refuses the whole script.
  const std::string long_name(40, 'L');
  const std::int16_t n = res.add_file(long_name.c_str());
  EXPECT_EQ(std::string(res.file_entry(n)->name), std::string(32, 'L'));
}

TEST_F(AnimationResTest, BrokenScriptsAreRefusedWithTheirReason) {
  struct Case {
    const char* script;
    const char* reason;
  } cases[] = {
      {"ANIM_NAME IDLE CODE IDLE", "before the first CODE"},
      {"// note\r\nPARA1 3 CODE IDLE", "before the first CODE"},
      {"CODE IDLE ANIM_NAME ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", "over 32 characters"},
      {"CODE IDLE AM2_NAME ..\\RESOURCE\\ANIMGRP", "not a file name"},
      {"CODE IDLE AM2_NAME SUB/LION", "not a file name"},
      {"CODE IDLE AM2_NAME ..", "not a file name"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse(std::string(c.script) + "\r\n", &error)) << c.script;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.script << ": " << error;
  }
  EXPECT_TRUE(parse("CODE IDLE ANIM_NAME ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\r\n"));  // exactly 32
}

}  // namespace
