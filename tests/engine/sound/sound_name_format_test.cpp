/*
 * Runs format_sound_name() over patterns in which %1 is the variant and %2 the sex, including
 * broken ones.
 */
#include "engine/sound/sound_name_format.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundNameFormat, ExpandsOnlyTheTwoArguments) {
  struct Case {
    const char* pattern;
    int variant, sex;
    const char* expected;
  };
  // A choice in braces takes its first text for 1 and its second for 0, so sex 1 gives M. A
  // trailing z or Z prints nothing for zero: "W%1Z%2Z" with 0 and 1 gives W1.
  const Case cases[] = {
      {"X%2", 3, 1, "X1"},
      {"BIRD%1D", 2, 0, "BIRD2"},
      {"B%1d_%2d", 4, 1, "B4_1"},
      {"A%2z", 1, 0, "A"},
      {"A%2?{M|F}%1", 2, 1, "AM2"},
      {"A%2?{M|F}%1", 2, 0, "AF2"},
      {"A%2?{M", 2, 1, "AM"},            // unclosed braces end the text
      {"%3d%9s%0%4?{x|y}N", 1, 1, "N"},  // no such arguments: nothing read
      {"100%%", 1, 1, "100%"},
      {"END%", 1, 1, "END"},
      {"%s%n%x", 1, 1, "snx"},
      {"W%1Z%2Z", 0, 1, "W1"},
      {"", 1, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(format_sound_name(c.pattern, c.variant, c.sex), c.expected) << c.pattern;
  EXPECT_EQ(format_sound_name(nullptr, 1, 1), "");
}

}  // namespace
