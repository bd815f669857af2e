/*
 * Checks the general helpers of Util against known answers: random draws, number texts,
 * fixed-width fields, text and array edits, rounding, geometry and a spiral of cell offsets. Many
 * are static and take all they need as arguments. The generator, the flag and the chance counter
 * keep their state in a Util object, so a test sets the seed directly before the draw it checks.
 * Positions in texts and arrays count from 1, which leaves 0 free to mean not found.
 */
#include "engine/core/util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/clock/clock.h"

TEST(UtilRandom, GeneratorSteps) {
  Util u;
  u.set_seed(0);
  EXPECT_EQ(u.random15(), 0);
  // The state moves on even though the draw was 0, so a zero seed does not get stuck.
  EXPECT_EQ(u.get_seed(), 1);
  u.set_seed(1);
  EXPECT_EQ(u.random15(), 346);
  u.set_seed(1);
  // This is the full state after one step from seed 1. Shifted right by 16 bits it is 346, the
  // draw expected above.
  EXPECT_EQ(u.random_raw(), 22695478);
}

TEST(UtilRandom, RangesAndBounds) {
  Util u;
  u.set_seed(12345);
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(u.random(1), 0);
    EXPECT_EQ(u.random(0), 0);
    // The bounds may come in either order and both can be drawn; random(10), by contrast, excludes
    // its bound.
    int r = u.random_range(5, 2);
    EXPECT_GE(r, 2);
    EXPECT_LE(r, 5);
    EXPECT_LT(u.random_unit(), 1.0f);
    int s = u.random(10);
    EXPECT_GE(s, 0);
    EXPECT_LT(s, 10);
  }
  EXPECT_EQ(u.random_range(INT32_MIN, INT32_MIN), INT32_MIN);
}

// A run of draws taken at once is the same numbers as one call after
// another and leaves the generator where they would.
TEST(UtilRandom, RunOfDrawsMatchesSingleDraws) {
  for (std::int32_t seed : {0, 1, -7, 123456789, 2147483647}) {
    Util one, run;
    one.set_seed(seed);
    run.set_seed(seed);
    std::int32_t drawn[16];
    run.random15_run(drawn);
    for (std::int32_t r : drawn) EXPECT_EQ(r, one.random15()) << seed;
    EXPECT_EQ(run.get_seed(), one.get_seed()) << seed;
    // A second, shorter run has to continue from the state the first one left, and its length
    // comes from the array.
    std::int32_t three[3];
    run.random15_run(three);
    for (std::int32_t r : three) EXPECT_EQ(r, one.random15()) << seed;
  }
}

// The range mapping without a division gives the division's float for
// every draw.
TEST(UtilRandom, RangeMappingMatchesTheQuotient) {
  volatile float divisor = 32767.0f;  // keep the division a division
  for (std::int32_t r = 0; r <= 32767; ++r) {
    const float expected = -3.0f + (static_cast<float>(r) / divisor) * (5.5f - -3.0f);
    // Compares exactly, with no tolerance. Draw 0 maps to -3.0, and draw 32767 to -3.0 + 1 * 8.5 =
    // 5.5.
    ASSERT_EQ(Util::float_in_range(r, -3.0f, 5.5f), expected) << r;
  }
}

TEST(UtilRandom, TopDrawReachesUpperBound) {
  // Find a state whose next r is 32767, then check the closed forms.
  Util u;
  std::int32_t s = 0;
  for (;; ++s) {
    u.set_seed(s);
    if (u.random15() == 32767) break;
  }
  // The search has already moved the state past the wanted draw, so the seed is set again before
  // each call below.
  u.set_seed(s);
  EXPECT_EQ(u.random_float_range(2.0f, 7.0f), 7.0f);
  u.set_seed(s);
  EXPECT_EQ(u.random_unit_closed(), 1.0f);
  u.set_seed(s);
  // The same top draw that gives exactly 1.0 in the closed form must stay below 1 here, so a
  // product with n stays in range more easily but is not the closed form.
  EXPECT_LT(u.random_unit(), 1.0f);
}

TEST(UtilNumbers, FormatInt) {
  struct Case {
    // Style 1 groups by thousands, 2 adds a dollar sign, 3 a percent sign, 4 leaves out the
    // commas, and the unknown 9 still gives the digits. Negative values go in parentheses.
    // INT32_MIN is the hard one, as its magnitude does not fit a 32-bit signed integer.
    std::int32_t value, style;
    const char* text;
  } cases[] = {
      {-1234567, 2, "($1,234,567)"},
      {0, 1, "0"},
      {1234567, 1, "1,234,567"},
      {-1234, 2, "($1,234)"},
      {50, 3, "50%"},
      {12345, 4, "12345"},
      {-12345, 4, "(12345)"},
      {999, 1, "999"},
      {1000, 1, "1,000"},
      {7, 9, "7"},
      {INT32_MIN, 2, "($2,147,483,648)"},
  };
  for (const auto& c : cases) EXPECT_STREQ(Util::format_int(c.value, c.style), c.text) << c.value;
  EXPECT_STREQ(Util::format_short(-32768, 3), "(32,768%)");
}

TEST(UtilNumbers, FormatMoney) {
  struct Case {
    // Cents appear only for amounts under 1000 in size, judged before rounding: 999.999 becomes
    // 1,000.00 with cents, while 1234.99 loses them without rounding up. Unlike in format_int,
    // style 4 keeps the commas.
    double value;
    std::int32_t style;
    const char* text;
  } cases[] = {
      {999.999, 1, "1,000.00"}, {-1500.25, 1, "(1,500)"}, {999.5, 2, "$999.50"},       {12.5, 1, "12.50"},
      {0.05, 1, "0.05"},        {-0.5, 1, "(0.50)"},      {1234.99, 2, "$1,234"},      {0.0, 1, "0.00"},
      {0.004, 1, "0.00"},       {0.005, 1, "0.01"},       {1234567.0, 4, "1,234,567"}, {3.0, 3, "3.00%"},
  };
  for (const auto& c : cases) EXPECT_STREQ(Util::format_money(c.value, c.style), c.text) << c.value;
  std::string huge = Util::format_money(1e300, 1);
  EXPECT_EQ(huge.substr(0, 5), "1,000");
}

TEST(UtilNumbers, OtherTexts) {
  EXPECT_STREQ(Util::int_text(-42), "-42");
  // The first three groups are stored low byte first, so 78 56 34 12 prints as 12345678. The last
  // eight bytes print in stored order with no dash between them.
  const std::uint8_t id[16] = {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xF0, 0xDE,
                               0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  EXPECT_STREQ(Util::format_guid(id), "{12345678-9ABC-DEF0-0123456789ABCDEF}");
  // 11, 13 and 111 take "th" in spite of their last digit, so the last two digits decide.
  struct Case {
    std::int32_t n;
    const char* text;
  } ordinals[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},       {11, "11th"},
                  {13, "13th"}, {21, "21st"}, {111, "111th"}, {1002, "1,002nd"}};
  for (const auto& c : ordinals) EXPECT_STREQ(Util::ordinal_text(c.n), c.text);
  EXPECT_STREQ(Util::roman_numeral(4), "IV");
  EXPECT_STREQ(Util::roman_numeral(10), "X");
  EXPECT_STREQ(Util::roman_numeral(11), "");
}

TEST(UtilFields, CopyAndRead) {
  Util u;
  EXPECT_STREQ(u.field_copy("LION  XX", 6), "LION");
  EXPECT_STREQ(u.field_copy("      ", 6), "");
  std::string long_field(500, 'A');
  // The copy holds at most 400 characters, whatever width is asked for.
  EXPECT_EQ(std::strlen(u.field_copy(long_field.c_str(), 500)), 400u);
  // A width of 3 covers " 42"; the 7 behind it belongs to the next field and must not be read.
  EXPECT_EQ(u.field_int(" 42 7", 3), 42);
  EXPECT_EQ(u.field_int("abc", 3), 0);
  EXPECT_FLOAT_EQ(u.field_float("1.5xx", 3), 1.5f);
  char small[4];
  Util::field_text(small, "ABCDEFG  ", 9);
  EXPECT_STREQ(small, "ABC");
}

TEST(UtilFields, Equals) {
  EXPECT_TRUE(Util::field_equals("LION  ", "LION"));
  EXPECT_TRUE(Util::field_equals("LION", "LION"));
  EXPECT_FALSE(Util::field_equals("LIONESS", "LION"));
  EXPECT_FALSE(Util::field_equals("LION", "LIONESS"));
  EXPECT_FALSE(Util::field_equals("lion  ", "LION"));
}

TEST(UtilText, PositionsAndCopies) {
  char out[8];
  Util::substring(out, "ABCDEF", 2, 3);
  EXPECT_STREQ(out, "BCD");
  Util::substring(out, "ABCDEF", 5, -1);
  EXPECT_STREQ(out, "EF");
  Util::substring(out, "ABCDEF", 9, 2);
  EXPECT_STREQ(out, "");
  Util::substring(out, "ABCDEFGHIJKLMNOP", 1, -1);
  EXPECT_STREQ(out, "ABCDEFG");  // cut to the room of the destination
  EXPECT_EQ(Util::find_char("ABCABC", 'C', 1, -1), 3);
  // The result counts from the start of the text, not from the start of the search.
  EXPECT_EQ(Util::find_char("ABCABC", 'C', 4, -1), 6);
  EXPECT_EQ(Util::find_char("ABCABC", 'C', 4, 5), 0);
  EXPECT_EQ(Util::find_text("ABCABC", "CA", 1, -1), 3);
  // The match must lie wholly inside the range: CA begins at 3 but ends at 4, past the limit of 3.
  EXPECT_EQ(Util::find_text("ABCABC", "CA", 1, 3), 0);
  EXPECT_EQ(Util::length_without_trailing_blanks("AB  ", 1, -1), 2);
  EXPECT_EQ(Util::length_without_trailing_blanks("AB  CD", 1, 4), 2);
  EXPECT_EQ(Util::length_without_leading_blanks("  AB", 1, -1), 2);
  EXPECT_EQ(Util::length_without_trailing_blanks("AB ", 1, 50), 2);  // stops at the terminator
}

TEST(UtilText, WordsAndBlanks) {
  char out[32];
  // Eight characters would end inside WORLD, so the cut moves back to the blank. HELLOWORLD below
  // has no blank to go back to and is cut at the width.
  Util::fit_text(out, "HELLO WORLD", 8);
  EXPECT_STREQ(out, "HELLO");
  Util::fit_text(out, "HELLO WORLD", 5);
  EXPECT_STREQ(out, "HELLO");
  Util::fit_text(out, "HELLOWORLD", 5);
  EXPECT_STREQ(out, "HELLO");
  char four[5];
  Util::fit_text(four, "AB CDEF", 10);  // cut by the destination's room, then back to the blank
  EXPECT_STREQ(four, "AB");
  Util::first_word(out, "  BIG CAT");
  EXPECT_STREQ(out, "BIG");
  Util::trim_left_copy(out, "  A B ");
  EXPECT_STREQ(out, "A B ");
  Util::trim_right_copy(out, "  A B ");
  EXPECT_STREQ(out, "  A B");
  char text[16] = "  ZEBRA  X";
  EXPECT_STREQ(Util::first_word_in_place(text), "ZEBRA");
  char pad[16] = "AB.C";
  // The text ends at the dot, so C is overwritten too, and blanks fill up to 6 characters.
  Util::pad_with_blanks(pad, 6, '.');
  EXPECT_STREQ(pad, "AB    ");
  Util::blank_fill(out, 3);
  EXPECT_STREQ(out, "   ");
  EXPECT_TRUE(Util::is_blank("   x", 3));
  EXPECT_FALSE(Util::is_blank("   x", 0));
  EXPECT_TRUE(Util::equals_ignore_case("Lion_1", "LION_1"));
  EXPECT_FALSE(Util::equals_ignore_case("LION", "LIONS"));
  Util::replace_extension(out, "SAVE\\ZOO.SAV", "BAK");
  EXPECT_STREQ(out, "SAVE\\ZOO.BAK");
  Util::replace_extension(out, "ZOO", "BAK");
  EXPECT_STREQ(out, "ZOO.BAK");
  // The weight of B includes the code of A before it: 65 + 66 * 67 = 4487.
  EXPECT_EQ(Util::text_hash("AB", -1), 65 * 1 + 66 * (1 + 65 + 1));
}

TEST(UtilMath, RoundingAndClamps) {
  struct Case {
    // Halves round away from zero, and a value too large for 32 bits stops at INT32_MAX.
    double x;
    std::int32_t r;
  } rounds[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-0.4, 0}, {1e12, INT32_MAX}};
  for (const auto& c : rounds) EXPECT_EQ(Util::round(c.x), c.r) << c.x;
  // As a float, 1.005 is stored slightly below the half cent, so it rounds down to 1.00.
  EXPECT_FLOAT_EQ(Util::round_cents(1.005f), 1.0f);
  // In mode 0 the tie 1.25 gives 1.2, while round_to below gives 1.3, so the two are not
  // interchangeable. Mode 2 rounds 1.21 up and mode 1 rounds 1.29 down.
  EXPECT_FLOAT_EQ(Util::round_float(1.25f, 1, 0), 1.2f);
  EXPECT_FLOAT_EQ(Util::round_float(-1.25f, 1, 0), -1.2f);
  EXPECT_FLOAT_EQ(Util::round_float(1.21f, 1, 2), 1.3f);
  EXPECT_FLOAT_EQ(Util::round_float(1.29f, 1, 1), 1.2f);
  EXPECT_DOUBLE_EQ(Util::round_to(1.25, 1), 1.3);
  EXPECT_EQ(Util::clamp(-5, 0, 10), 0);
  EXPECT_EQ(Util::clamp(15, 0, 10), 10);
  EXPECT_EQ(Util::chebyshev_distance(0, 0, 3, -7), 7);
  EXPECT_EQ(Util::isqrt(99), 9);
  EXPECT_EQ(Util::isqrt(-4), 0);
  EXPECT_EQ(Util::distance(1, 1, 4, 5), 5);
  // The tolerance is relative: 0.01 of 100 allows a difference of about 1, so 0.5 passes and 2
  // does not.
  EXPECT_TRUE(Util::nearly_equal(100.0f, 100.5f, 0.01f));
  EXPECT_FALSE(Util::nearly_equal(100.0f, 102.0f, 0.01f));
  EXPECT_EQ(Util::set_bit(0, 19), 1 << 19);
  // Bit 19 is the highest that can be set; for bit 20 the value comes back unchanged.
  EXPECT_EQ(Util::set_bit(0, 20), 0);
}

TEST(UtilMath, Rectangles) {
  EXPECT_EQ(Util::rect_gap(0, 0, 10, 10, 5, 5, 15, 15), 0);
  EXPECT_EQ(Util::rect_gap(0, 0, 10, 10, 13, 15, 20, 20), 5);  // 3 apart in x, 5 in y
  EXPECT_EQ(Util::rect_gap(0, 0, 5, 5, 6, 0, 9, 5), 1);
  EXPECT_EQ(Util::rect_gap(13, 15, 20, 20, 0, 0, 10, 10), 5);
  // Edges belong to the rectangle, so sharing the corner (5, 5) is an overlap. One that starts at
  // 6 is apart, with a gap of 1.
  EXPECT_TRUE(Util::rects_overlap(0, 0, 5, 5, 5, 5, 9, 9));
  EXPECT_FALSE(Util::rects_overlap(0, 0, 5, 5, 6, 0, 9, 5));
}

TEST(UtilMath, MulDiv) {
  // The product is 2 to the power 32, which overflows 32 bits, so it has to be formed in a wider
  // type before dividing.
  EXPECT_EQ(mul_div(1 << 30, 4, 8), 1 << 29);
  EXPECT_EQ(mul_div(-7, 1, 2), -3);
  // -3.5 rounds away from zero to -4, where plain mul_div cuts it to -3.
  EXPECT_EQ(mul_div_round(-7, 1, 2), -4);
  EXPECT_EQ(mul_div_round(7, 1, -2), -4);
  EXPECT_EQ(mul_div_round(5, 1, 3), 2);
  EXPECT_EQ(mul_div_round_unsigned(7, 1, 2), 4u);
  EXPECT_EQ(mul_div_unsigned(0xFFFFFFFFu, 2, 4), 0x7FFFFFFFu);
  // A zero divisor gives 0 instead of a division fault.
  EXPECT_EQ(mul_div(5, 5, 0), 0);
}

TEST(UtilMath, CompassHelpers) {
  EXPECT_EQ(Util::step_angle(1, 1), 45);
  EXPECT_EQ(Util::step_angle(-1, -1), 225);
  EXPECT_EQ(Util::step_angle(0, 1), 0);
  struct Case {
    // Angle 0 points along +y and 90 along +x. Angles between the eight directions snap to the
    // nearest one, so 85 gives the signs of 90.
    std::int32_t angle, dx, dy;
  } signs[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {45, 1, 1}, {225, -1, -1}, {85, 1, 0}};
  for (const auto& c : signs) {
    std::int32_t dx, dy;
    Util::direction_signs(c.angle, dx, dy);
    EXPECT_EQ(dx, c.dx) << c.angle;
    EXPECT_EQ(dy, c.dy) << c.angle;
  }
  // Directions form a ring of eight: from 7 to 1 is two steps through 0, not six. Opposite
  // directions, 4 apart, are the farthest.
  EXPECT_EQ(Util::direction8_distance(7, 1), 2);
  EXPECT_EQ(Util::direction8_distance(0, 4), 4);
}

TEST(UtilSpiral, FirstRingAndWrap) {
  const std::int32_t ring[9][2] = {{0, 0},  {0, 1},   {1, 1},  {1, 0}, {1, -1},
                                   {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  for (int k = 1; k <= 9; ++k) {
    std::int32_t dx, dy;
    Util::spiral_offset(k, 100, 100, dx, dy);
    EXPECT_EQ(dx, ring[k - 1][0]) << k;
    EXPECT_EQ(dy, ring[k - 1][1]) << k;
  }
  // Side min(w, h) + 1 = 3: entry 10 wraps to the centre.
  std::int32_t dx = 9, dy = 9;
  // A side of 3 has 9 cells, so entry 10 is entry 1 again. Starting both outputs at 9 shows that
  // the call writes them.
  Util::spiral_offset(10, 2, 5, dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

TEST(UtilSpiral, EveryCellOnceAcrossTableEnd) {
  // Rings 0..15 cover the 31 x 31 square once, table and computed parts alike.
  std::set<std::pair<int, int>> seen;
  for (int k = 1; k <= 31 * 31; ++k) {
    std::int32_t dx, dy;
    Util::spiral_offset(k, 200, 200, dx, dy);
    EXPECT_LE(std::max(std::abs(dx), std::abs(dy)), 15);
    seen.insert({dx, dy});
  }
  // The set drops duplicates. 961 distinct offsets, all within 15 of the centre, fill the 31 x 31
  // square with none left out.
  EXPECT_EQ(seen.size(), 31u * 31u);
}

namespace {

int compare_ints(const void* key, const void* element) {
  int a = *static_cast<const int*>(key), b = *static_cast<const int*>(element);
  // Subtracting the two values could overflow; the difference of two comparisons gives -1, 0 or 1.
  return (a > b) - (a < b);
}

}  // namespace

TEST(UtilArrays, SearchGivesFirstMatchAndInsertion) {
  const int values[] = {1, 3, 3, 3, 7};
  struct Case {
    // The insertion place lies behind all equal elements: key 3 is first found at 2 but would go
    // in at 5, before the 7. For a missing key the result is 0, and the place still tells where it
    // belongs.
    int key, result, insertion;
  } cases[] = {{3, 2, 5}, {4, 0, 5}, {0, 0, 1}, {9, 0, 6}, {1, 1, 2}, {7, 5, 6}};
  for (const auto& c : cases) {
    std::int32_t at = -1;
    EXPECT_EQ(Util::array_search(&c.key, values, 5, sizeof(int), compare_ints, &at), c.result) << c.key;
    EXPECT_EQ(at, c.insertion) << c.key;
  }
  int key = 3;
  EXPECT_EQ(Util::array_search(&key, values, 5, sizeof(int), compare_ints), 2);
  std::int32_t at = -1;
  EXPECT_EQ(Util::array_search(&key, values, 0, sizeof(int), compare_ints, &at), 0);
  EXPECT_EQ(at, 1);
}

TEST(UtilArrays, InsertRemoveAndFills) {
  // The sixth slot is spare: inserting shifts the tail up by one, so the array must have room for
  // it.
  int a[6] = {1, 2, 3, 4, 5, 0};
  int seven = 7;
  EXPECT_EQ(Util::array_insert(a, 5, sizeof(int), 2, &seven), &a[1]);
  EXPECT_EQ(std::vector<int>(a, a + 6), (std::vector<int>{1, 7, 2, 3, 4, 5}));
  Util::array_remove(a, 6, sizeof(int), 1);
  // Removing closes the gap but leaves the old last element in place, hence the second 5. Keeping
  // the count is up to the caller.
  EXPECT_EQ(std::vector<int>(a, a + 6), (std::vector<int>{7, 2, 3, 4, 5, 5}));
  // Position 6 appends to five elements, and a null item fills the new slot with zeros. Position 8
  // would leave a hole and is refused.
  Util::array_insert(a, 5, sizeof(int), 6, nullptr);
  EXPECT_EQ(a[5], 0);
  EXPECT_EQ(Util::array_insert(a, 5, sizeof(int), 8, &seven), nullptr);

  std::uint16_t words[3];
  Util::fill_words(words, 0xBEEF, 3);
  EXPECT_EQ(words[2], 0xBEEF);

  char block[10];
  std::memset(block, '.', sizeof block);
  // The ranges are unsorted, two overlap, and the last runs past the block. Together they keep
  // offsets 1 to 3, 6 to 7 and 9.
  const Util::KeepRange keep[] = {{block + 6, 2}, {block + 1, 2}, {block + 2, 2}, {block + 9, 5}};
  Util::fill_except(block, 'x', 10, keep);
  EXPECT_EQ(std::string(block, 10), "x...xx..x.");
}

TEST(UtilState, FlagAndChance) {
  Util u;
  EXPECT_FALSE(u.flag_is_set());
  u.set_flag();
  EXPECT_TRUE(u.flag_is_set());
  u.clear_flag();
  EXPECT_FALSE(u.flag_is_set());
  // chance_start draws from the global util rather than from u, so that seed is fixed for the test
  // and put back at the end.
  std::int32_t saved = util.get_seed();
  util.set_seed(1);
  u.chance_start();
  EXPECT_EQ(u.chance_threshold, 2);  // (100 * 346) >> 15 = 1, plus 1
  // Amounts add up and succeed only above the threshold: 2 is not more than 2, but 2 + 1 = 3 is.
  EXPECT_FALSE(u.chance_add(2));
  EXPECT_TRUE(u.chance_add(1));
  util.set_seed(saved);
}

namespace {
std::uint32_t fake_now = 0;
std::uint32_t fake_clock() { return fake_now; }
}  // namespace

TEST(UtilState, TimeComesFromThePlatformClock) {
  fake_now = 123456;
  platform::set_clock_source(fake_clock);
  EXPECT_EQ(Util::time_ms(), 123456u);
  // Takes the fake clock out again, or later tests in the same process would read a time that
  // stands still.
  platform::set_clock_source(nullptr);
}
