// Code page 850 texts shown in code page 1252.
#include "engine/core/oem_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OemToAnsi, ConvertsWhatThePageHoldsAndLeavesTheRest) {
  const std::pair<std::string, std::string> cases[] = {
      {"\x81\x9A", "\xFC\xDC"},          // u and U with diaeresis
      {"\xC9\xB0 ok", "\xC9\xB0 ok"},    // box drawing and shading stay as they are
      {"\xD5\xE7\xE8\xF0\xF2", "'\xDE\xFE\xB7="},  // the entries that differ from the plain mapping
      {"\xEE\xF7\xFA\xFF", "\xEE\xF7\xFA\xFF"},
  };
  for (const auto& [in, out] : cases) {
    std::string s = in;
    oem_to_ansi(s.data(), s.size(), 0);
    EXPECT_EQ(s, out);
  }
  std::string cut = "\x82\x82\x82\x82";
  oem_to_ansi(cut.data(), 3);
  EXPECT_EQ(cut, "\xE9\xE9\xE9\x82");
  char shorter[8] = "\x82";
  oem_to_ansi(shorter, sizeof shorter);
  EXPECT_STREQ(shorter, "\xE9");
}

}  // namespace
