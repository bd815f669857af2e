/*
 * Converts between calendar dates and day numbers, and turns minutes since midnight into clock
 * texts. A date becomes DAY_NUMBER_BASE plus the days before its year plus its day of the year;
 * the way back estimates the year, corrects it and finds the month in DAYS_BEFORE_MONTH.
 * add_months and the text and file conversions go through this pair and pass on its -1 or turn it
 * into an empty text.
 */
#include "engine/core/dates.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/core/basic_texts.h"
#include "engine/core/text_buf.h"
#include "engine/core/util.h"

Dates dates;

namespace {

// Days before each month in a common year, with the year's length last.
constexpr std::int32_t DAYS_BEFORE_MONTH[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

std::int32_t year_length(std::int32_t year) { return Dates::is_leap_year(year) ? 366 : 365; }

bool local_time(std::int64_t seconds, std::tm& out) {
  auto t = static_cast<std::time_t>(seconds);
  return localtime_r(&t, &out) != nullptr;
}

}  // namespace

bool Dates::is_leap_year(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The leap day counts only from March on: 1 March 2024 is 59 + 1 + 1 = 61.
std::int32_t Dates::day_of_year(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (year < 0 || month < 1 || month > 12 || day < 1) return -1;
  std::int32_t leap = is_leap_year(year) ? 1 : 0;
  std::int32_t length = DAYS_BEFORE_MONTH[month] - DAYS_BEFORE_MONTH[month - 1] + (month == 2 ? leap : 0);
  if (day > length) return -1;
  return DAYS_BEFORE_MONTH[month - 1] + day + (month > 2 ? leap : 0);
}

// Counts from 1 January of year 1, which gives 0; 2024 gives 738395 + 505 - 20 + 5 = 738885.
std::int64_t Dates::days_before_year(std::int32_t year) {
  std::int64_t y = static_cast<std::int64_t>(year) - 1;
  return 365 * y + y / 4 - y / 100 + y / 400;
}

std::int32_t Dates::month_and_day(std::int32_t year, std::int32_t day, std::int32_t& month,
                                  std::int32_t& mday) {
  // The table is for common years, so from day 60 of a leap year its entries are raised by one.
  // Day 60 then falls in February as 60 - 31 = 29, and day 61 in March as 61 - 59 - 1 = 1.
  std::int32_t leap = is_leap_year(year) && day >= 60 ? 1 : 0;
  for (std::int32_t m = 1; m <= 12; ++m) {
    if (DAYS_BEFORE_MONTH[m] + leap >= day) {
      month = m;
      mday = day - DAYS_BEFORE_MONTH[m - 1] - (m > 2 ? leap : 0);
      return 0;
    }
  }
  return -1;
}

std::int32_t Dates::date_to_day_number(std::int32_t year, std::int32_t month, std::int32_t day) const {
  std::int32_t d = day_of_year(year, month, day);
  if (d < 0) return -1;
  // Summed in 64 bits, so that a far year gives -1 instead of overflowing.
  std::int64_t n = d + days_before_year(year) + DAY_NUMBER_BASE;
  return n > INT32_MAX ? -1 : static_cast<std::int32_t>(n);
}

std::int32_t Dates::text_date_to_day_number(const char* text) const {
  // Stops at the eighth character, so longer texts are accepted and their tail ignored.
  if (!text || strnlen(text, 8) < 8) return -1;
  Util reader;
  std::int32_t year = reader.field_int(text, 4);
  std::int32_t month = reader.field_int(text + 4, 2);
  std::int32_t day = reader.field_int(text + 6, 2);
  return date_to_day_number(year, month, day);
}

std::int32_t Dates::day_number_to_date(std::int32_t day_number, char part) const {
  if (day_number < DAY_NUMBER_BASE || day_number > LAST_DAY_NUMBER) return -1;
  std::int32_t k = day_number - DAY_NUMBER_BASE;
  // The mean year length can miss by a year near New Year, which the two checks below put right.
  // For 31 December 2024 k is 739251, the estimate is 2025 and r is 0; stepping back gives 2024
  // and day 366.
  auto year = static_cast<std::int32_t>(k / 365.2425) + 1;
  auto r = static_cast<std::int32_t>(k - days_before_year(year));
  if (r <= 0) {
    --year;
    r = static_cast<std::int32_t>(k - days_before_year(year));
  }
  if (r > year_length(year)) {
    r -= year_length(year);
    ++year;
  }
  std::int32_t month = 0, mday = 0;
  if (month_and_day(year, r, month, mday) != 0) return -1;
  switch (part) {
    case 'D':
      return mday;
    case 'M':
      return month;
    case 'Y':
      return year;
    default:
      return 0;
  }
}

// A remainder of 0 is a Monday: 2460311, 1 January 2024, divides by 7 and gives 1. Adding 7 keeps
// negative numbers in range.
std::int32_t Dates::day_number_weekday(std::int32_t day_number) const { return (day_number % 7 + 7) % 7 + 1; }

std::int32_t Dates::days_in_month(std::int32_t month) const {
  if (month < 1 || month > 12) return 0;
  return DAYS_BEFORE_MONTH[month] - DAYS_BEFORE_MONTH[month - 1];
}

std::int32_t Dates::add_months(std::int32_t day_number, std::int32_t n) const {
  std::int32_t year = day_number_to_date(day_number, 'Y');
  if (year < 0) return -1;
  std::int32_t day = day_number_to_date(day_number, 'D');
  // Whole years by division: the same result as stepping, for any n.
  std::int64_t months = static_cast<std::int64_t>(day_number_to_date(day_number, 'M')) - 1 + n;
  // Rounds down for negative months too. One month before January gives months -1, years -1 and
  // month -1 + 12 + 1 = 12.
  std::int64_t years = months >= 0 ? months / 12 : -((11 - months) / 12);
  std::int64_t new_year = year + years;
  auto month = static_cast<std::int32_t>(months - years * 12 + 1);
  if (new_year < 0 || new_year > INT32_MAX) return -1;
  // Without the cut 31 January plus one month would be an invalid date; it becomes 28 February, in
  // leap years as well.
  day = std::min(day, days_in_month(month));
  return date_to_day_number(static_cast<std::int32_t>(new_year), month, day);
}

const char* Dates::day_number_to_text(std::int32_t day_number, bool long_form,
                                      std::int32_t weekday_mode) const {
  static TextBuf result;
  std::int32_t year = day_number_to_date(day_number, 'Y');
  if (year < 0) {
    result.assign("");
    return result.c_str();
  }
  std::int32_t month = day_number_to_date(day_number, 'M'), day = day_number_to_date(day_number, 'D');
  BasicTexts& texts = basic_texts();
  result.assign((long_form ? texts.date_2(day, month, year) : texts.date_1(day, month, year)).c_str());
  if (weekday_mode != 0) {
    result.append(" (");
    result.append(texts.date_5_or_6(day_number_weekday(day_number), weekday_mode != 1).c_str());
    result.append(")");
  }
  return result.c_str();
}

// tm counts years from 1900 and months from 0, hence the additions.
std::int32_t Dates::file_date_day_number(platform::FileTime t) const {
  std::tm tm{};
  if (!local_time(platform::unix_seconds_from_file_time(t), tm)) return -1;
  return date_to_day_number(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// File times count 100-nanosecond steps, 10,000,000 to the second, from a midnight, so the
// remainder by 86400 is the time of day. No zone is applied here, unlike in file_date_day_number.
// Odd seconds round down: 59 becomes 58.
float Dates::file_time_minutes(platform::FileTime t) const {
  std::uint64_t of_day = (t / 10000000u) % 86400u;
  std::uint64_t hours = of_day / 3600, minutes = of_day / 60 % 60, two_seconds = of_day % 60 / 2;
  return static_cast<float>(hours * 60 + minutes) + static_cast<float>(2 * two_seconds) / 60.0f;
}

// Each part is truncated, not rounded: 810.5 minutes give hour 13, minute 30 and second 30. Text
// that does not fit is cut to the size of out.
const char* Dates::format_clock(std::span<char> out, float minutes, bool seconds, bool twelve_hour) const {
  if (out.empty()) return "";
  auto h = static_cast<std::int32_t>(minutes / 60.0f);
  float rest = minutes - static_cast<float>(h) * 60.0f;
  auto mm = static_cast<std::int32_t>(rest);
  auto ss = static_cast<std::int32_t>((rest - static_cast<float>(mm)) * 60.0f);
  if (!twelve_hour) {
    if (seconds) {
      std::snprintf(out.data(), out.size(), "%d:%.2d:%.2d", h, mm, ss);
    } else {
      std::snprintf(out.data(), out.size(), "%d:%.2d", h, mm);
    }
    return out.data();
  }
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  std::int32_t shown = h < 13 ? h : h - 12;
  if (shown == 0) shown = 12;
  BasicTexts& texts = basic_texts();
  std::string word = h > 11 ? texts.ampm_2() : texts.ampm_1();
  if (seconds) {
    std::snprintf(out.data(), out.size(), "%d:%.2d:%.2d %s", shown, mm, ss, word.c_str());
  } else {
    std::snprintf(out.data(), out.size(), "%d:%.2d %s", shown, mm, word.c_str());
  }
  return out.data();
}

std::int32_t Dates::today_day_number() const {
  std::tm tm{};
  if (!local_time(std::time(nullptr), tm)) return -1;
  return date_to_day_number(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

float Dates::now_minutes() const {
  std::tm tm{};
  // A failed conversion gives 0, the same value as midnight.
  if (!local_time(std::time(nullptr), tm)) return 0;
  return static_cast<float>(tm.tm_hour * 60 + tm.tm_min) + static_cast<float>(tm.tm_sec) / 60.0f;
}

// The fraction of a minute is dropped: 810.5 gives 1330.
const char* Dates::hhmm_text(float minutes) const {
  static char result[32];
  auto whole = static_cast<std::int32_t>(minutes);
  std::snprintf(result, sizeof result, "%.2d%.2d", whole / 60, whole % 60);
  return result;
}

// The sign is dropped, after widening so that the lowest integer can be negated: -930 gives 09:30
// and 12345 gives 23:45.
const char* Dates::hhmm_clock_text(std::int32_t hhmm) const {
  static char result[8];
  std::strcpy(result, "00:00");
  // Only the four lowest digits fit the pattern.
  std::uint32_t v = static_cast<std::uint32_t>(hhmm < 0 ? -static_cast<std::int64_t>(hhmm) : hhmm) % 10000u;
  result[0] = static_cast<char>('0' + v / 1000);
  result[1] = static_cast<char>('0' + v / 100 % 10);
  result[3] = static_cast<char>('0' + v / 10 % 10);
  result[4] = static_cast<char>('0' + v % 10);
  return result;
}
