/*
 * Checks text handling under the encodings a text can have: one byte per character, multibyte by
 * code page, a table of lead bytes built from ranges, and two-byte units. set_text_encoding
 * chooses one of them for the whole process, and both text_functions and TextCursor then follow
 * it. A test therefore sets the encoding first and afterwards counts, searches, copies or writes
 * hand-laid bytes. Tests that change the encoding use the fixture, which undoes the change; the
 * cursor tests at the end set none and work on plain ASCII.
 */
#include "engine/core/text_functions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "engine/core/text_cursor.h"
#include "tests/support/box_recorder.h"

namespace {

class TextEncoding : public ::testing::Test {
 protected:
  // The encoding outlives the test that set it. Without the reset, StartsSingleByte and the cursor
  // tests would depend on what ran before them.
  void TearDown() override { reset_text_encoding(); }
  // A locale and a code page that nothing accepts, so the file's mode holds.
  void use_mode(int mode, const char* ranges = "") { set_text_encoding(nullptr, 99999, mode, ranges); }
  BoxRecorder boxes;
};

TEST_F(TextEncoding, StartsSingleByte) {
  EXPECT_EQ(text_encoding_mode(), TEXT_SINGLE_BYTE);
  EXPECT_EQ(text_functions.unit, 1);
  EXPECT_EQ(text_functions.char_count("\x81\x40"), 2u);
}

TEST_F(TextEncoding, EmptyLocaleGivesMultibyteWhateverTheFileSays) {
  set_text_encoding("", 932, TEXT_LEAD_TABLE, "a1");
  EXPECT_EQ(text_encoding_mode(), TEXT_MULTIBYTE);
  // 0x81 0x40 is one character and 0x41 the second. The range text names only a1, so reading by it
  // would have given 3.
  EXPECT_EQ(text_functions.char_count("\x81\x40\x41"), 2u);  // code page 932's lead bytes
  // The numeric category has to stay "C", or the C library would read and print numbers with
  // another decimal point.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(TextEncoding, KnownCodePageAloneGivesMultibyte) {
  set_text_encoding(nullptr, 936, TEXT_SINGLE_BYTE, "");
  EXPECT_EQ(text_encoding_mode(), TEXT_MULTIBYTE);
}

TEST_F(TextEncoding, RejectedCodePageIsShownAndKeepsFileModeAndRanges) {
  set_text_encoding("no_SUCH.locale", 12345, TEXT_LEAD_TABLE, "81-9f,e0-fc");
  ASSERT_EQ(boxes.boxes.size(), 1u);  // the player's warning box, not the error output
  EXPECT_EQ(boxes.boxes[0].text, "Code Page 12345 not supported");
  EXPECT_EQ(text_encoding_mode(), TEXT_LEAD_TABLE);
  EXPECT_EQ(text_functions.char_count("\x81\x40\x41"), 2u);
}

TEST_F(TextEncoding, ModeAboveThreeLeavesTableAlone) {
  // Starts from a mode other than the initial one, so that a table left alone can be told from a
  // table that was reset.
  use_mode(TEXT_WIDE);
  use_mode(4);
  EXPECT_EQ(text_encoding_mode(), TEXT_WIDE);
  EXPECT_EQ(text_functions.unit, 2);
}

TEST(LeadByteRanges, FlagsTheNamedBytes) {
  struct Case {
    const char* ranges;
    unsigned first, last;  // flagged range, first > last for none
  } cases[] = {
      {"81-9f", 0x81, 0x9F}, {"a1", 0xA1, 0xA1}, {"f0-1ff", 0xF0, 0xFF},
      {"9f-81", 1, 0},       {"zz", 1, 0},       {"ffffffffffffffffffffff-1", 1, 0},
      // The terminator never starts a character, or texts would run past their end.
      {"0", 1, 0},           {"0-3", 1, 3},
  };
  for (const Case& c : cases) {
    // The array starts with indeterminate contents, so the parser must write all 256 entries,
    // zeros included.
    unsigned char flags[256];
    parse_lead_byte_ranges(c.ranges, flags);
    // For a case with no flagged byte, first 1 and last 0 make the right side false for each b.
    // The case f0-1ff is clipped at 0xFF.
    for (unsigned b = 0; b < 256; ++b)
      EXPECT_EQ(flags[b] != 0, b >= c.first && b <= c.last) << c.ranges << " byte " << b;
  }
  unsigned char flags[256];
  parse_lead_byte_ranges("81-9f,e0-fc", flags);
  EXPECT_TRUE(flags[0x81] && flags[0x9F] && flags[0xE0] && flags[0xFC]);
  // These bytes lie directly outside the two ranges, which shows that both ends are inclusive and
  // go no further.
  EXPECT_FALSE(flags[0xA0] || flags[0xFD] || flags[0x80]);
}

TEST_F(TextEncoding, LeadTableCharacters) {
  use_mode(TEXT_LEAD_TABLE, "81-9f,e0-fc");
  const char text[] = "\x81\x40\x41";
  TextCursor c(text);
  EXPECT_EQ(c.char_count(), 2u);
  EXPECT_EQ(c.current(), 0x8140);
  EXPECT_EQ(c.advance().current(), 0x41);

  const char lone[] = "\x81";  // a lead byte before the terminator stands alone
  TextCursor l(lone);
  EXPECT_EQ(l.char_count(), 1u);
  EXPECT_EQ(l.current(), 0x81);
  // Moving by two bytes here would step over the terminator and out of the array.
  EXPECT_EQ(l.advance().position(), lone + 1);

  char copy[8];
  std::memset(copy, 'x', sizeof copy);
  // The count is in characters: 1 copies two bytes, and the terminator after them replaces one of
  // the x fillers.
  text_functions.copy_chars(copy, "\x81\x40\x41", 1);
  EXPECT_STREQ(copy, "\x81\x40");
  EXPECT_EQ(text_functions.compare_chars("\x81\x40"
                                         "A",
                                         "\x81\x40"
                                         "B",
                                         1),
            0);
  // The result is 1 although 0x8140 is lower than 0x8141, so the sign cannot be read as an order
  // here.
  EXPECT_EQ(text_functions.compare_chars("\x81\x40"
                                         "A",
                                         "\x81\x41"
                                         "A",
                                         1),
            1);
  EXPECT_LT(text_functions.collate_ignore_case("abc", "ABD"), 0);
  EXPECT_EQ(text_functions.collate_ignore_case("abc", "ABC"), 0);
}

TEST_F(TextEncoding, PutCharWritesHighByteFirst) {
  for (int mode : {TEXT_MULTIBYTE, TEXT_LEAD_TABLE}) {
    if (mode == TEXT_MULTIBYTE)
      set_text_encoding(nullptr, 932, TEXT_SINGLE_BYTE, "");
    else
      use_mode(mode, "81");
    char buf[4] = {};
    TextCursor c(buf);
    // put returns a cursor behind what it wrote: two bytes for 0x8140, one for 0x41.
    TextCursor after = c.put(0x8140);
    EXPECT_EQ(after.position(), buf + 2);
    EXPECT_EQ(buf[0], '\x81');
    EXPECT_EQ(buf[1], '\x40');
    EXPECT_EQ(TextCursor(buf).put(0x41).position(), buf + 1);
  }
}

TEST_F(TextEncoding, MultibyteNeverSplitsACharacter) {
  set_text_encoding(nullptr, 932, TEXT_SINGLE_BYTE, "");
  // 0x5C is a backslash on its own but the trail byte of 0x815C here.
  EXPECT_EQ(text_functions.find_char("\x81\x5C", '\\'), nullptr);
  EXPECT_EQ(text_functions.find_text("\x81\x5C", "\\"), nullptr);
  char buf[4];
  std::memset(buf, 'x', sizeof buf);
  text_functions.copy_bytes(buf, "A\x81\x40", 2);  // the two-byte character does not fit
  EXPECT_STREQ(buf, "A");
  // 0x41 after 0x81 looks like an A but is a trail byte. Lowering it would turn the character
  // 0x8141 into 0x8161.
  char lower[] = "AB\x81\x41";
  text_functions.lower_text(lower);
  EXPECT_STREQ(lower, "ab\x81\x41");
}

TEST_F(TextEncoding, WideUnits) {
  use_mode(TEXT_WIDE);
  const char text[] = {0x00, 'A', 0x30, 0x42, 0x00, 0x00};
  TextCursor c(text);
  EXPECT_EQ(c.char_count(), 2u);
  // Two characters and the terminator, at two bytes each, make 6; the size includes the
  // terminator, the count does not.
  EXPECT_EQ(c.byte_size(), 6u);
  EXPECT_EQ(c.advanced_by(1).current(), 0x3042);
  EXPECT_EQ(c.find_char(0x3042).position(), text + 2);
  // Searching for 0 finds the terminator itself at offset 4.
  EXPECT_EQ(c.find_char(0).position(), text + 4);
  char lowered[] = {0x00, 'A', 0x00, 0x00};
  text_functions.lower_text(lowered);
  EXPECT_EQ(lowered[1], 'a');
}

TEST(TextCursorOps, WriteRangeAndAdvance) {
  const char src[] = "hello";
  char out[8];
  std::memset(out, 'x', sizeof out);
  TextCursor from(src);
  // An empty range still writes the terminator, and the returned cursor stays at the start.
  TextCursor end = TextCursor(out).write_range(from, from);
  EXPECT_EQ(end.position(), out);
  EXPECT_EQ(out[0], 0);
  end = TextCursor(out).write_range(from, from.advanced_by(3));
  EXPECT_STREQ(out, "hel");
  EXPECT_EQ(end.position(), out + 3);
  EXPECT_EQ(from.advanced_by(-2).position(), src);
  // A default-constructed end cursor sets no limit, so the copy runs to the source's terminator.
  end = TextCursor(out).write_range(from, TextCursor());
  EXPECT_STREQ(out, "hello");
  EXPECT_EQ(end.position(), out + 5);
}

TEST(TextCursorOps, TokensAndSets) {
  char text[] = "  one, two ,";
  TextCursor c(text);
  EXPECT_STREQ(c.next_token(" ,"), "one");
  EXPECT_STREQ(c.next_token(" ,"), "two");
  // Only blanks and a comma follow "two", so the cursor is already invalid before the call that
  // returns null.
  EXPECT_FALSE(c.valid());
  EXPECT_EQ(c.next_token(" ,"), nullptr);

  TextCursor s("ab12cd");
  EXPECT_EQ(s.count_not_in("0123456789"), 2u);
  EXPECT_EQ(s.find_any("0123456789").current(), '1');
  EXPECT_EQ(s.advanced_by(2).count_in("0123456789"), 2u);
  EXPECT_FALSE(TextCursor("aaa").skip_any("a").valid());

  char field[8];
  // The seven characters taken are "ab  cd" and one blank. Trailing blanks go, inner ones stay,
  // and the eighth byte holds the terminator.
  TextCursor(field).copy_field(TextCursor("ab  cd   "), 7);
  EXPECT_STREQ(field, "ab  cd");
}

}  // namespace
