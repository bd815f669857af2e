// Construction, the random generator and the number texts of Util.
#include "engine/core/util.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/core/util_spiral.h"

// Each instance has its own random state, so draws from one do not shift the sequence of the
// other.
Util util;
Util util2;

// The state stays 0 until seed or set_seed is called, so an unseeded generator repeats one
// sequence: its first step gives state 1 and a draw of 0.
Util::Util() {
  flag = 0;
  spiral::build_table();
}

// --- random numbers --------------------------------------------------------

void Util::seed() { state = static_cast<std::int32_t>(std::time(nullptr)); }

// The highest draw, 32767, gives 32767/32768, so 1 is never reached.
float Util::random_unit() { return static_cast<float>(random15()) * (1.0f / 32768.0f); }

// The factor is 1/32767 in float, so the highest draw gives exactly 1.
float Util::random_unit_closed() { return static_cast<float>(random15()) * 3.0518509e-05f; }

// --- number texts ----------------------------------------------------------

namespace {

// Appends digits with "," before every digit that has a multiple of three
// digits after it and is not the first.
void append_grouped(std::string& out, const char* digits, std::size_t count, bool separators) {
  for (std::size_t i = 0; i < count; ++i) {
    // The count includes the digit at i: in "1234567" it is 6 at i = 1 and 3 at i = 4, which gives
    // "1,234,567".
    std::size_t after = count - i;
    if (separators && i > 0 && after % 3 == 0) out += ',';
    out += digits[i];
  }
}

// Copies the text into the caller's static area, cut to fit with its terminator, because the
// string itself dies when the formatting call returns.
const char* keep(std::string& storage, char* area, std::size_t area_size) {
  std::size_t n = std::min(storage.size(), area_size - 1);
  std::memcpy(area, storage.data(), n);
  area[n] = 0;
  return area;
}

// The digits of |value| rounded to two decimals without leading zeros, and
// the count of digits before the decimal point (0 or negative for amounts
// below 1), as the C runtime's fixed-point conversion gives them.
struct FixedDigits {
  std::string digits;
  int point = 0;
};

FixedDigits fixed_two_decimals(double magnitude) {
  FixedDigits f;
  // Infinity and NaN leave no digits, and format_money then shows a plain 0 without decimals.
  if (!std::isfinite(magnitude)) return f;
  // The largest double has 309 digits before the point, so the buffer holds any finite value with
  // its two decimals.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 2);
  std::string text(buf, res.ec == std::errc() ? res.ptr : buf);
  auto dot = text.find('.');
  std::string whole = text.substr(0, dot);
  std::string frac = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  // 12.5 gives the digits "1250" with point 2, 0.05 gives "5" with point -1, and 0 gives no digits
  // with point -2.
  if (whole != "0") {
    f.digits = whole + frac;
    f.point = static_cast<int>(whole.size());
    return f;
  }
  std::size_t zeros = 0;
  while (zeros < frac.size() && frac[zeros] == '0') ++zeros;
  f.digits = frac.substr(zeros);
  f.point = -static_cast<int>(zeros);
  return f;
}

}  // namespace

const char* Util::format_int(std::int32_t value, std::int32_t style) {
  static char result[64];
  char digits[16];
  // Widened before the sign change, because the lowest 32-bit value has no positive counterpart in
  // 32 bits.
  std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
  int count = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(magnitude));
  std::string out;
  if (value < 0) out += '(';
  if (style == 2) out += '$';
  append_grouped(out, digits, static_cast<std::size_t>(count), style != 4);
  if (style == 3) out += '%';
  if (value < 0) out += ')';
  return keep(out, result, sizeof result);
}

// Shares the static area of format_int, so a call here also overwrites the text that format_int
// returned last.
const char* Util::format_short(std::int16_t value, std::int32_t style) { return format_int(value, style); }

const char* Util::format_int_thunk(std::int32_t value, std::int32_t style) {
  return format_int(value, style);
}

const char* Util::format_money(double value, std::int32_t style) {
  static char result[512];
  FixedDigits f = fixed_two_decimals(std::fabs(value));
  std::string out;
  if (value < 0) out += '(';
  if (style == 2) out += '$';
  std::size_t next = 0;
  if (f.point <= 0) {
    out += '0';
  } else {
    next = std::min(static_cast<std::size_t>(f.point), f.digits.size());
    append_grouped(out, f.digits.data(), next, true);
  }
  // Decimals appear only for values between -1000 and 1000, tested before rounding: 999.999 reads
  // "1,000.00", while 1234.99 loses its decimals and reads "1,234".
  if (value > -1000.0 && value < 1000.0) {
    out += '.';
    // A negative point means the first decimal is a zero that was stripped from the digits. For
    // 0.05 this writes '0' here and the '5' comes next.
    if (next < f.digits.size() && f.point >= 0) {
      out += f.digits[next++];
    } else {
      out += '0';
    }
    out += next < f.digits.size() ? f.digits[next] : '0';
  }
  if (style == 3) out += '%';
  if (value < 0) out += ')';
  return keep(out, result, sizeof result);
}

const char* Util::int_text(std::int32_t value) {
  static char result[16];
  std::snprintf(result, sizeof result, "%d", value);
  return result;
}

const char* Util::format_guid(const std::uint8_t* id) {
  static char result[40];
  auto u16 = [&](int at) { return static_cast<unsigned>(id[at] | id[at + 1] << 8); };
  unsigned long part1 = static_cast<unsigned long>(id[0]) | static_cast<unsigned long>(id[1]) << 8 |
                        static_cast<unsigned long>(id[2]) << 16 | static_cast<unsigned long>(id[3]) << 24;
  // The last eight bytes print as one run without a dash, so the text is 37 characters long and
  // fits the area.
  std::snprintf(result, sizeof result, "{%08lX-%04X-%04X-%02X%02X%02X%02X%02X%02X%02X%02X}", part1, u16(4),
                u16(6), id[8], id[9], id[10], id[11], id[12], id[13], id[14], id[15]);
  return result;
}

const char* Util::ordinal_text(std::int32_t value) {
  static char result[64];
  std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
  // 111 and 212 read "th" as 11 and 12 do.
  const char* suffix = "th";
  std::int64_t tens = magnitude % 100;
  if (tens < 11 || tens > 13) {
    static const char* const endings[10] = {"th", "st", "nd", "rd", "th", "th", "th", "th", "th", "th"};
    suffix = endings[magnitude % 10];
  }
  // The number goes through format_int, whose static area is overwritten too. Negative values keep
  // their brackets, so -1 reads "(1)st".
  std::snprintf(result, sizeof result, "%s%s", format_int(value, 1), suffix);
  return result;
}

const char* Util::roman_numeral(std::int32_t value) {
  static const char* const numerals[10] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
  if (value < 1 || value > 10) return "";
  return numerals[value - 1];
}

// A size of 0 is raised to 1, since realloc with 0 may free the block and return null, which the
// caller would take for a failure.
void* resize_block(void* block, std::size_t new_size) {
  // On failure the old block stays valid and the caller sees null.
  return std::realloc(block, new_size == 0 ? 1 : new_size);
}
