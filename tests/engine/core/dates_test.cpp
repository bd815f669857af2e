/*
 * These tests check the conversion between calendar dates and day numbers, month arithmetic, date
 * and clock texts, file times and the processor speed measurement. Invalid dates and day numbers
 * come back as -1 or as an empty text. Several tests replace state of the whole process, namely
 * the basic texts, the TZ variable and the clock source, and put it back before they end so that
 * later tests are not affected.
 */
#include "engine/core/dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/basic_texts.h"
#include "platform/clock/clock.h"

namespace {

// Texts that show exactly which entry was asked for with which numbers.
class FakeTexts : public BasicTexts {
 public:
  std::string date_1(std::int32_t d, std::int32_t m, std::int32_t y) override { return key("D1", d, m, y); }
  std::string date_2(std::int32_t d, std::int32_t m, std::int32_t y) override { return key("D2", d, m, y); }
  // The prefix shows which way the flag went, so "D5:6" means weekday 6 with the flag set.
  std::string date_5_or_6(std::int32_t weekday, bool flag) override {
    return std::string(flag ? "D5:" : "D6:") + std::to_string(weekday);
  }
  std::string ampm_1() override { return "am"; }
  std::string ampm_2() override { return "pm"; }

 private:
  static std::string key(const char* k, std::int32_t d, std::int32_t m, std::int32_t y) {
    return std::string(k) + ":" + std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(y);
  }
};

// The registered pointer leads into this fixture, so TearDown has to withdraw it before the member
// is destroyed.
class DatesTexts : public ::testing::Test {
 protected:
  void SetUp() override { set_basic_texts(&fake); }
  void TearDown() override { set_basic_texts(nullptr); }
  FakeTexts fake;
};

}  // namespace

TEST(Dates, DayNumbers) {
  // The count is the Julian day number, with the Gregorian calendar carried back to year 1.
  EXPECT_EQ(dates.date_to_day_number(1, 1, 1), 1721425 + 1);
  const std::int32_t y2k = dates.date_to_day_number(2000, 1, 1);
  EXPECT_EQ(y2k, 2451545);
  EXPECT_EQ(dates.day_number_weekday(y2k), 6);
  EXPECT_EQ(dates.date_to_day_number(2001, 2, 29), -1);
  // 31 days of January and 28 of February lie between, which makes 59.
  EXPECT_EQ(dates.date_to_day_number(2000, 2, 29), y2k + 59);
  // 1900 is no leap year, because a century year must divide by 400.
  struct Bad {
    std::int32_t y, m, d;
  } bad[] = {{1900, 2, 29}, {2000, 13, 1}, {2000, 0, 1}, {2000, 4, 31}, {2000, 1, 0}, {-1, 1, 1}};
  for (const auto& b : bad) EXPECT_EQ(dates.date_to_day_number(b.y, b.m, b.d), -1) << b.y << "-" << b.m;
  EXPECT_EQ(dates.text_date_to_day_number("20000101"), y2k);
  EXPECT_EQ(dates.text_date_to_day_number("2000"), -1);
}

TEST(Dates, BackToDates) {
  const std::int32_t y2k = 2451545;
  // The table includes both ends of the accepted range, 1 January of year 1 and 31 December 9999,
  // as well as the leap day and the days around a new year.
  struct Case {
    std::int32_t n, y, m, d;
  } cases[] = {
      {y2k + 59, 2000, 2, 29}, {y2k + 60, 2000, 3, 1}, {y2k - 1, 1999, 12, 31},
      {5373484, 9999, 12, 31}, {1721426, 1, 1, 1},     {y2k + 365, 2000, 12, 31},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dates.day_number_to_date(c.n, 'Y'), c.y) << c.n;
    EXPECT_EQ(dates.day_number_to_date(c.n, 'M'), c.m) << c.n;
    EXPECT_EQ(dates.day_number_to_date(c.n, 'D'), c.d) << c.n;
  }
  // An unknown part letter gives 0, while a day number out of range gives -1.
  EXPECT_EQ(dates.day_number_to_date(y2k, 'X'), 0);
  EXPECT_EQ(dates.day_number_to_date(1721424, 'D'), -1);
  EXPECT_EQ(dates.day_number_to_date(5373485, 'D'), -1);
}

TEST(Dates, RoundTripEveryDayOfFourCenturies) {
  // The Gregorian calendar repeats after 146097 days; 400 more carry the loop over a year into the
  // next cycle.
  for (std::int32_t n = 2305814; n < 2305814 + 146097 + 400; ++n) {  // from 1 Jan 1601
    std::int32_t y = dates.day_number_to_date(n, 'Y'), m = dates.day_number_to_date(n, 'M');
    ASSERT_EQ(dates.date_to_day_number(y, m, dates.day_number_to_date(n, 'D')), n);
  }
}

TEST(Dates, AddMonths) {
  // Months may cross years both ways: March 2004 less 15 months is December 2002, and 0 months
  // must return the same day.
  struct Case {
    std::int32_t y, m, d, n, ry, rm, rd;
  } cases[] = {
      {2004, 1, 31, 1, 2004, 2, 28}, {2004, 3, 15, -3, 2003, 12, 15}, {2004, 3, 15, -15, 2002, 12, 15},
      {2004, 12, 1, 1, 2005, 1, 1},  {2004, 5, 31, 0, 2004, 5, 31},   {2004, 1, 15, 24, 2006, 1, 15},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dates.add_months(dates.date_to_day_number(c.y, c.m, c.d), c.n),
              dates.date_to_day_number(c.ry, c.rm, c.rd))
        << c.y << "-" << c.m << " + " << c.n;
  // A day number that is no date is passed on as -1.
  EXPECT_EQ(dates.add_months(0, 1), -1);
  EXPECT_EQ(dates.days_in_month(2), 28);
  EXPECT_EQ(dates.days_in_month(13), 0);
}

TEST_F(DatesTexts, DateTexts) {
  const std::int32_t y2k = 2451545;
  // The second argument picks date_2 over date_1. The third adds the weekday in brackets: 0 for
  // none, 1 with the flag clear, 2 with it set.
  EXPECT_STREQ(dates.day_number_to_text(y2k, false, 0), "D1:1.1.2000");
  EXPECT_STREQ(dates.day_number_to_text(y2k, true, 1), "D2:1.1.2000 (D6:6)");
  EXPECT_STREQ(dates.day_number_to_text(y2k, false, 2), "D1:1.1.2000 (D5:6)");
  EXPECT_STREQ(dates.day_number_to_text(5, false, 2), "");
}

TEST_F(DatesTexts, ClockTexts) {
  char out[32];
  // The time is in minutes since midnight and its fraction holds the seconds: 725.5 is 12 hours, 5
  // minutes and 30 seconds. In twelve-hour form both hour 0 and hour 12 are written as 12.
  struct Case {
    float minutes;
    bool seconds, twelve;
    const char* text;
  } cases[] = {
      {0, false, true, "12:00 am"},   {725.5f, true, false, "12:05:30"},   {780, false, true, "1:00 pm"},
      {720, false, true, "12:00 pm"}, {59.75f, true, true, "12:59:45 am"}, {1439, false, false, "23:59"},
  };
  for (const auto& c : cases) EXPECT_STREQ(dates.format_clock(out, c.minutes, c.seconds, c.twelve), c.text);
  // Four bytes hold three characters and the end mark, so the text is cut instead of running over.
  char tiny[4];
  EXPECT_STREQ(dates.format_clock(tiny, 725.5f, true, false), "12:");
  // This one takes minutes, 125 being 2 hours 5, while hhmm_clock_text takes the digits
  // themselves, so 905 is 09:05.
  EXPECT_STREQ(dates.hhmm_text(125), "0205");
  EXPECT_STREQ(dates.hhmm_clock_text(1234), "12:34");
  EXPECT_STREQ(dates.hhmm_clock_text(905), "09:05");
}

TEST(Dates, EnglishDefaults) {
  set_basic_texts(nullptr);  // the interface texts answer once loaded
  char out[32];
  EXPECT_STREQ(dates.format_clock(out, 780, false, true), "1:00 PM");
  EXPECT_STREQ(dates.day_number_to_text(2451545, true, 2), "1 January 2000 (Saturday)");
  EXPECT_STREQ(dates.day_number_to_text(2451545, false, 1), "1/1/2000 (Sat)");
}

TEST(Dates, FileTimes) {
  // 2000-01-01 13:45:31 as a file time, read as wall clock: seconds go in twos.
  platform::FileTime t = platform::file_time_from_unix(946734331, 0);
  EXPECT_FLOAT_EQ(dates.file_time_minutes(t), 13 * 60 + 45 + 30.0f / 60.0f);
  const char* old = std::getenv("TZ");
  // The text is copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  // The day depends on the local time zone, so it is set to UTC for this call; tzset makes the C
  // library notice the change.
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(dates.file_date_day_number(t), 2451545);
  // A variable that was not set at all must be removed again, not left empty.
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

namespace {
// Each reading moves the time on by 500, so code that waits for time to pass sees it jump without
// a real delay.
std::uint32_t fast_now = 0;
std::uint32_t fast_clock() { return fast_now += 500; }
}  // namespace

TEST(Dates, CpuClockWithAFastClock) {
  platform::set_clock_source(fast_clock);
  std::int32_t mhz = dates.cpu_clock_mhz();
  platform::set_clock_source(nullptr);
#if defined(__x86_64__) || defined(__i386__)
  // The figure depends on the machine, so only its sign can be checked.
  EXPECT_GE(mhz, 0);
#else
  EXPECT_EQ(mhz, -1);
#endif
}
