/*
 * Parses code page texts given as strings: locale, number, text mode and lead bytes, one per line.
 */
#include "engine/app/code_page_file.h"

#include <gtest/gtest.h>

TEST(CodePageFile, ReadsFourLines) {
  CodePage cp = parse_code_page("Japanese\r\n932\r\n3\r\n81-9F,E0-FC\r\n");
  EXPECT_EQ(cp.locale, "Japanese");
  EXPECT_EQ(cp.code_page, 932);
  EXPECT_EQ(cp.text_mode, 3);
  EXPECT_EQ(cp.lead_bytes, "81-9F,E0-FC");
}

TEST(CodePageFile, ShortAndBadFilesGiveDefaults) {
  CodePage cp = parse_code_page("English\nabc");
  EXPECT_EQ(cp.locale, "English");
  // "abc" is no number and reads as 0, like the missing third line.
  EXPECT_EQ(cp.code_page, 0);
  EXPECT_EQ(cp.text_mode, 0);
  EXPECT_EQ(cp.lead_bytes, "");
  EXPECT_EQ(parse_code_page(std::string(300, 'x')).locale.size(), 80u);
}
