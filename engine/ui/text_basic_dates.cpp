// TBasic's dates, clock words and time spans: the entry is chosen from the
// flags and from which leading quantities are zero; the entry's own codes
// decide the words.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/dates.h"
#include "engine/ui/text_date_hooks.h"
#include "engine/ui/text_tables.h"

namespace {

TextDateHooks default_hooks;
// Never null: the setter swaps a null argument for the default object, so text_date_hooks can
// dereference it unchecked.
TextDateHooks* current_hooks = &default_hooks;

constexpr std::size_t DATE_LINE_SIZE = 400;
const char* TIME_KEYS[4] = {"TSA", "T-A", "TS", "T"};
const char* DAY_KEYS[4] = {"DSA", "D-A", "DS", "D"};

}  // namespace

TextDateHooks& text_date_hooks() { return *current_hooks; }
void set_text_date_hooks(TextDateHooks* hooks) { current_hooks = hooks ? hooks : &default_hooks; }

// Picks one of four DATE entries: 3 for first alone, 7 for both flags, 8 for second alone and 4
// for neither.
const char* TBasic::date_text(std::int32_t value, bool first, bool second) const {
  const std::int32_t index = first ? (second ? 7 : 3) : (second ? 8 : 4);
  return keyed_text("DATE", index, value);
}

const char* TBasic::date_5_or_6(std::int32_t value, bool flag) const {
  return keyed_text("DATE", flag ? 5 : 6, value);
}

const char* TBasic::date_year_text(std::int32_t start_year, std::int32_t month, std::int32_t year,
                                   std::int32_t flag) const {
  static std::string line;  // shared: each call overwrites the last
  // Years are counted from 1 and padded to two digits: with start year 2000, the year 2000 gives
  // "01" and 2009 gives "10".
  const auto n = static_cast<std::int16_t>(year - start_year + 1);
  // Only the low byte of flag is looked at, so 256 counts as unset.
  line = date_text(month, static_cast<std::uint8_t>(flag) != 0, false);
  line += " ";
  line += year_1();
  line += " ";
  if (n < 10) line += "0";
  line += format_integer(n, 1);
  if (line.size() > DATE_LINE_SIZE) line.resize(DATE_LINE_SIZE);
  return line.c_str();
}

const char* TBasic::game_date_text(std::int32_t month, std::int32_t year, std::int32_t flag) const {
  return date_year_text(text_date_hooks().calendar_start_year(), month, year, flag);
}

// keys: the skip, fixed, plain skip and plain fixed keys.
const char* TBasic::span_text(const char* keys[4], std::int32_t a, std::int32_t b, std::int32_t c, bool skip,
                              bool plain, bool two_units) const {
  const char* skip_key = keys[plain ? 2 : 0];
  const char* fixed_key = keys[plain ? 3 : 1];
  // Without skipping, entry 1 is used whatever the quantities are, so zero leading units are still
  // passed to it.
  if (!skip) return two_units ? keyed_text(fixed_key, 1, a, b) : keyed_text(fixed_key, 1, a, b, c);
  if (!two_units) {
    // The largest unit that is not zero picks the entry: 0 hours and 5 minutes choose entry 2, and
    // 0 hours and 0 minutes choose entry 1. All three quantities are passed in each case, so the
    // entry decides which it shows.
    const std::int32_t index = a > 0 ? 3 : b > 0 ? 2 : 1;
    return keyed_text(skip_key, index, a, b, c);
  }
  if (a > 0) return keyed_text(skip_key, 3, a, b);
  // With the largest unit at zero, the plain keys still receive both quantities, while the others
  // have an entry 4 that takes the second alone.
  return plain ? keyed_text(skip_key, 2, a, b) : keyed_text(skip_key, 4, b);
}

const char* TBasic::time_span_text(std::int32_t hours, std::int32_t minutes, std::int32_t seconds, bool skip,
                                   bool plain, bool two_units) const {
  return span_text(TIME_KEYS, hours, minutes, seconds, skip, plain, two_units);
}

const char* TBasic::day_span_text(std::int32_t days, std::int32_t months, std::int32_t years, bool skip,
                                  bool plain, bool two_units) const {
  // span_text expects the largest unit first, so the order is turned round here.
  return span_text(DAY_KEYS, years, months, days, skip, plain, two_units);
}

// A difference told as whole calendar months and years from 1 January 2000.
const char* TBasic::days_between_text(std::int32_t first_day, std::int32_t second_day, bool skip, bool plain,
                                      bool two_units) const {
  const std::int32_t base = dates.date_to_day_number(2000, 1, 1);
  // Subtracted in 64 bits, since two distant 32-bit day numbers could overflow. The order of the
  // two days does not matter.
  const std::int64_t difference = std::llabs(static_cast<std::int64_t>(first_day) - second_day);
  const auto d = static_cast<std::int32_t>(std::min<std::int64_t>(base + difference, Dates::LAST_DAY_NUMBER));
  const std::int32_t year = dates.day_number_to_date(d, 'Y');
  const std::int32_t month = dates.day_number_to_date(d, 'M');
  const std::int32_t day = dates.day_number_to_date(d, 'D');
  // The base date itself stands for a zero span, hence the subtractions. A difference of 31 days
  // lands on 1 February 2000 and gives 0 days, 1 month, 0 years; 60 days land on 1 March, as 2000
  // is a leap year, and give 2 months.
  return day_span_text(day - 1, month - 1, year - 2000, skip, plain, two_units);
}

const char* TBasic::seconds_between_text(double first, double second, bool skip, bool plain,
                                         bool two_units) const {
  double x = std::fabs(first - second);
  // A NaN, an infinity or a span whose hours would not fit 32 bits is shown as zero; the test must
  // precede the integer cast, which is undefined for such values.
  if (!std::isfinite(x) || x > 60.0 * 2147483647.0) x = 0.0;
  const auto whole = static_cast<std::int64_t>(x);
  // The inputs count minutes, with seconds as the fraction: 125.5 becomes 2 hours, 5 minutes and
  // 0.5 * 60 = 30 seconds.
  const std::int64_t hours = whole / 60;
  const std::int64_t minutes = whole - 60 * hours;
  const auto seconds = static_cast<std::int32_t>(
      (x - 60.0 * static_cast<double>(hours) - static_cast<double>(minutes)) * 60.0);
  return time_span_text(static_cast<std::int32_t>(std::min<std::int64_t>(hours, INT32_MAX)),
                        static_cast<std::int32_t>(minutes), seconds, skip, plain, two_units);
}
