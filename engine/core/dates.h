#pragma once
// Dates as running day numbers (the Julian day number of a Gregorian date),
// so that a difference of dates is a subtraction and a weekday a remainder;
// and the date and clock texts of the game. Stateless; reached through the
// global `dates`.
#include <cstdint>
#include <span>

#include "platform/files/find_files.h"

class Dates {
 public:
  static constexpr std::int32_t DAY_NUMBER_BASE = 1721425;
  static constexpr std::int32_t LAST_DAY_NUMBER = 5373484;  // 31 December 9999

  // -1 for an invalid date.
  std::int32_t date_to_day_number(std::int32_t year, std::int32_t month, std::int32_t day) const;
  // An 8-character text YYYYMMDD; -1 when shorter or invalid.
  std::int32_t text_date_to_day_number(const char* text) const;
  // Part 'D', 'M' or 'Y' of the date (0 for another letter); -1 out of range.
  std::int32_t day_number_to_date(std::int32_t day_number, char part) const;
  // 1 (Monday) to 7.
  std::int32_t day_number_weekday(std::int32_t day_number) const;
  // Length in a common year (February 28); 0 outside 1 to 12.
  std::int32_t days_in_month(std::int32_t month) const;
  // The day is cut to days_in_month of the new month; -1 for a bad day number.
  std::int32_t add_months(std::int32_t day_number, std::int32_t n) const;
  // Short or long date, then " (weekday)" for weekday mode 1 or 2 (2 the long
  // weekday). Empty for an invalid day number. Overwritten by the next call.
  const char* day_number_to_text(std::int32_t day_number, bool long_form, std::int32_t weekday_mode) const;

  // Day number of a file time in local time.
  std::int32_t file_date_day_number(platform::FileTime t) const;
  // Minutes since midnight of a (local) file time, to two seconds.
  float file_time_minutes(platform::FileTime t) const;
  // "h:mm" or "h:mm:ss", with the AM/PM word in 12-hour form.
  const char* format_clock(std::span<char> out, float minutes, bool seconds, bool twelve_hour) const;

  std::int32_t today_day_number() const;
  float now_minutes() const;
  // "hhmm" of a time in minutes; overwritten by the next call.
  const char* hhmm_text(float minutes) const;
  // "hh:mm" from an integer hhmm; overwritten by the next call.
  const char* hhmm_clock_text(std::int32_t hhmm) const;
  // Processor clock in MHz from the time-stamp counter over 1000 ms of the
  // platform clock; -1 where there is no counter.
  std::int32_t cpu_clock_mhz() const;

  // Steps of the conversions.
  static bool is_leap_year(std::int32_t year);
  // 1-based day of the year, -1 for an invalid date.
  static std::int32_t day_of_year(std::int32_t year, std::int32_t month, std::int32_t day);
  static std::int64_t days_before_year(std::int32_t year);
  // 0, or -1 when the day lies beyond December.
  static std::int32_t month_and_day(std::int32_t year, std::int32_t day, std::int32_t& month,
                                    std::int32_t& mday);
};

extern Dates dates;
