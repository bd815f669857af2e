/*
 * Exercises a text value that holds at most 400 characters and cuts what goes beyond. The editing
 * calls change the value in place, while substring gives a view into it.
 */
#include "engine/core/text_buf.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextBuf, AssignAndAppendAreCutAt400) {
  TextBuf t = TextBuf::from_text(std::string(450, 'a').c_str());
  EXPECT_EQ(t.length(), 400);
  t.assign(std::string(399, 'b').c_str());
  // 399 characters leave room for one, so only the X is kept.
  t.append("XYZ");
  EXPECT_EQ(t.length(), 400);
  EXPECT_EQ(t.c_str()[399], 'X');
  t.append_char('!');
  EXPECT_EQ(t.length(), 400);
  t.assign("abc");
  EXPECT_STREQ(t.c_str(), "abc");  // rest of the old text cleared
  t.assign(nullptr);
  EXPECT_STREQ(t.c_str(), "");
}

TEST(TextBuf, NumbersCopiesAndSelfAppend) {
  TextBuf t;
  // Numbers are written with thousands commas, and negative ones in brackets.
  t.assign_int(-1234);
  t.append(" / ");
  t.append_int(5000);
  EXPECT_STREQ(t.c_str(), "(1,234) / 5,000");
  TextBuf u;
  u.copy(t);
  // Source and target are the same, so the 15 characters must be counted before any are added.
  u.append_buf(u);
  EXPECT_STREQ(u.c_str(), "(1,234) / 5,000(1,234) / 5,000");
}

TEST(TextBuf, Repeat) {
  TextBuf t = TextBuf::from_text(std::string(150, 'r').c_str());
  // 3 * 150 is 450, cut to 400. The argument is the total number of copies, so 1 changes nothing.
  t.repeat(3);
  EXPECT_EQ(t.length(), 400);
  t.assign("ab");
  t.repeat(3);
  EXPECT_STREQ(t.c_str(), "ababab");
  t.repeat(1);
  EXPECT_STREQ(t.c_str(), "ababab");
}

TEST(TextBuf, FindAndSubstring) {
  TextBuf t = TextBuf::from_text("abcdef");
  EXPECT_STREQ(t.substring(2, 3), "cde");
  // Only two characters remain from position 4, so the count of 5 is cut.
  const char* view = t.substring(4, 5);
  EXPECT_STREQ(view, "ef");
  EXPECT_EQ(view, t.c_str() + 4);  // a view into the value, no copy
  EXPECT_STREQ(t.substring(6, 1), "");
  // A count of 0 means up to the end.
  EXPECT_STREQ(t.substring(1, 0), "bcdef");
  TextBuf two = TextBuf::from_text("xyzxyz");
  EXPECT_EQ(two.find("yz"), 1);
  EXPECT_EQ(two.find("q"), -1);
}

TEST(TextBuf, CaseCopiesLeaveTheValue) {
  TextBuf t = TextBuf::from_text("Zoo Keeper 1");
  EXPECT_STREQ(t.upper(), "ZOO KEEPER 1");
  EXPECT_STREQ(t.lower(), "zoo keeper 1");
  EXPECT_STREQ(t.c_str(), "Zoo Keeper 1");
}
