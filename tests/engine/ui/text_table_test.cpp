#include "engine/ui/text_table.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_root.h"

TEST(TextTable, TextsAreFoundByIdAndBadLinesAreSkipped) {
  const std::string text =
      "10|TITLE|1|Research Complete\r\n"
      "25|DONE|1|Done: %s | really\r\n"  // bars after the third belong to the text
      "x|BAD|1|not a number\r\n"
      "0|ZERO|1|ids start at 1\r\n"
      "12|SHORT|no text field\r\n"
      "\r\n"
      "49|SHOP|2|%s at %s\x1a"
      "50|AFTER|1|past the end mark\r\n";
  TextTable table;
  EXPECT_EQ(table.parse(text.data(), text.size()), 3u);
  EXPECT_STREQ(table.text(10), "Research Complete");
  EXPECT_STREQ(table.text(25), "Done: %s | really");
  EXPECT_STREQ(table.text(49), "%s at %s");
  for (int id : {0, 12, 50, 99}) {
    EXPECT_STREQ(table.text(id), "") << id;
    EXPECT_FALSE(table.has(id)) << id;
  }
}

TEST(TextTable, LoadsTheFileBelowTheGameRoot) {
  TempRoot root;
  root.write("RESOURCE/T_RESEAR.TXR", "10|TITLE|1|Research Complete\r\n");
  TextTable table;
  table.load("RESOURCE\\T_RESEAR.TXR");
  EXPECT_STREQ(table.text(10), "Research Complete");
}
