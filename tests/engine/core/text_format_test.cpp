#include "engine/core/text_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text_functions.h"

namespace {

struct Case {
  const char* text;
  std::vector<TextArg> args;
  const char* expected;
};

TEST(TextFormat, CodesWriteTheirArguments) {
  const Case cases[] = {
      {"%1d", {1234567}, "1,234,567"},
      {"%1,4d", {1234567}, "1234567"},
      {"%1d", {-5}, "(5)"},
      {"%1,2d", {-1234}, "($1,234)"},
      {"%1,3d", {50}, "50%"},
      {"%1d", {-2147483647 - 1}, "(2,147,483,648)"},
      {"%1f", {3.14159}, "3.14"},
      {"%1f", {0.5}, "0.50"},
      {"%1f", {-0.05}, "(0.05)"},
      {"%1f", {1234.5}, "1,234"},
      {"%1,2f", {12.5}, "$12.50"},
      {"%1r", {14}, "XIV"},
      {"%1r", {3999}, "MMMCMXCIX"},
      {"%1r", {0}, ""},
      {"%1r", {4000}, ""},
      {"%9r", {0, 0, 0, 0, 0, 0, 0, 0, 9}, "IX"},
      {"%1z", {0}, ""},
      {"%1z", {7}, "7"},
      {"%1p{cat|cats}", {1}, "cat"},
      {"%1p{cat|cats}", {2}, "cats"},
      {"%1p{cat|cats}", {-1}, "cats"},
      {"%1q{none|one|many}", {0}, "none"},
      {"%1q{none|one|many}", {1}, "one"},
      {"%1q{none|one|many}", {5}, "many"},
      {"%1?{yes|no}", {3}, "yes"},
      {"%1?{yes|no}", {0}, "no"},
      {"%1j{a|b|c}", {2}, "b"},
      {"%1j{a|b|c}", {3}, "c"},
      {"%1j{a|b|c}", {7}, "c"},
      {"%1j{a|b|c}", {0}, "c"},
      {"100%%", {}, "100%"},
      {"50% off", {}, "50% off"},
      {"50% off %1d", {3}, "50%off 3"},
      {"%2s has %1d", {4, "Ann"}, "Ann has 4"},
      {"%3d", {1, 2, 3}, "3"},
      {"%1p{%2d item|%2d items}", {2, 5}, "%2d items"},
      {"%1d x %2d x %3d %4z%4?{Hz|}", {1024, 768, 32, 75}, "1,024 x 768 x 32 75Hz"},
      {"%1d x %2d x %3d %4z%4?{Hz|}", {640, 480, 16, 0}, "640 x 480 x 16 "},
      {"a%10db", {1}, "ab"},
      {"a%0db %1d", {1}, "ab 1"},
      {"a%0db", {1}, "a%0db"},
      {"x%1?yes", {1}, "xyes"},     // no block: the text goes on after the letter
      {"x%1d", {}, "x"},            // beyond the arguments passed
      {"x%1s.", {5}, "x."},         // an integer is never read as a text
      {"x%1d.", {"text"}, "x."},    // nor a text as a number
      {"x%1?{a|b}.", {"t"}, "x."},  // a block of the wrong kind is passed over
      {"%1d x%1", {5}, "5 x"},      // a code cut by the text end ends the output
      {"x%1", {5}, "x%1"},          // and, alone, leaves nothing to format
      {"%1?{a", {0}, "{a"},         // no bar to the second alternative: the braces stay text
  };
  for (const Case& c : cases) EXPECT_STREQ(format_text_v(c.text, c.args), c.expected) << c.text;
}

TEST(TextFormat, PlainTextsComeBackUnchangedAndResultsRotate) {
  const char* plain = "no codes here";
  EXPECT_EQ(format_text(plain), plain);
  const char* first = format_text("%1d", 1);
  for (int i = 2; i <= 8; ++i) EXPECT_NE(format_text("%1d", i), first);
  EXPECT_EQ(format_text("%1d", 9), first);
  EXPECT_STREQ(first, "9");
}

TEST(TextFormat, LongResultsAreCut) {
  const std::string long_text(600, 'x');
  const std::string result = format_text("%1s", long_text.c_str());
  EXPECT_EQ(result.size(), 511u);
  EXPECT_STREQ(format_real(1e300, 1), std::string(format_real(1e300, 1)).substr(0, 31).c_str());
  EXPECT_EQ(std::string(format_real(1e300, 1)).size(), 31u);
}

TEST(TextFormat, TwoByteCharactersAreNeverSplit) {
  set_text_encoding(nullptr, 932, TEXT_LEAD_TABLE, "81-9f");
  // A lead byte 0x81 whose second byte is "%" or "|": neither is a code.
  EXPECT_STREQ(format_text("\x81%1d \x81|", 5), "\x81%1d \x81|");
  EXPECT_STREQ(format_text("%1?{\x81|a|b}", 0), "b");
  std::string wide = "x";
  for (int i = 0; i < 300; ++i) wide += "\x81\x41";
  const std::string result = format_text("%1s", wide.c_str());
  EXPECT_EQ(result.size(), 511u);  // "x" and 255 whole characters
  reset_text_encoding();
}

}  // namespace
