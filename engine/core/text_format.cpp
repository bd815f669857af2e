/*
 * Expands codes such as "%1d" or "%2p{unit|units}" in a text with numbered arguments, and formats
 * integers, reals and Roman numerals. A scan first decides whether there is anything to expand; a
 * second pass copies plain characters and hands the codes to write_code. Output goes through a
 * bounded writer into one of two rings of static buffers, one for texts and one for numbers.
 * Results are therefore short-lived and must not be freed.
 */
#include "engine/core/text_format.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/core/text_functions.h"

namespace {

// Eight buffers used in turn: a result stays intact until the eighth later request to the same
// ring overwrites it.
std::array<std::array<char, TEXT_BUFFER_SIZE>, 8> text_buffers{};
std::array<std::array<char, NUMBER_BUFFER_SIZE>, 8> number_buffers{};
std::size_t next_text_buffer = 0;
std::size_t next_number_buffer = 0;

int at(const char* p) { return text_functions.char_at(p); }
const char* step(const char* p) { return text_functions.next(p); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Appends whole characters up to a byte limit; once one does not fit,
// nothing more is written, so a cut never splits a character.
class Output {
 public:
  // The limit leaves out the terminator, so the caller must keep room for finish() to write it.
  Output(char* buffer, std::size_t limit) : buffer_(buffer), limit_(limit) {}
  void put(const char* from, const char* to) {
    for (const char* p = from; p < to && *p;) {
      const char* q = step(p);
      append(p, static_cast<std::size_t>(q - p));
      p = q;
    }
  }
  void put(std::string_view text) { put(text.data(), text.data() + text.size()); }
  void put_char(char c) { append(&c, 1); }
  void finish() { std::memset(buffer_ + used_, 0, static_cast<std::size_t>(text_functions.unit)); }

 private:
  void append(const char* bytes, std::size_t n) {
    // full_ stays set: with one byte left, a two-byte character is refused, and so is a one-byte
    // character after it, which would otherwise fit and leave a gap.
    if (full_ || used_ + n > limit_) {
      full_ = true;
      return;
    }
    std::memcpy(buffer_ + used_, bytes, n);
    used_ += n;
  }
  char* buffer_;
  std::size_t limit_;
  std::size_t used_ = 0;
  bool full_ = false;
};

char* take_buffer(const char* source, char* buffer, std::size_t size) {
  // Empties the reused buffer, so a caller that passes null and writes nothing still returns an
  // empty text.
  buffer[0] = 0;
  if (source) {
    Output out(buffer, size - static_cast<std::size_t>(text_functions.unit));
    out.put(source, source + std::strlen(source));
    out.finish();
  }
  buffer[size - 1] = 0;
  return buffer;
}

// "%", the argument number, an optional "," and style, and the letter.
struct Code {
  std::int32_t number = 0;
  std::int32_t style = 0;
  int letter = 0;
  const char* after = nullptr;  // past the letter; null when the text ended first
};

// p stands on the first digit.
Code read_code(const char* p) {
  Code code;
  auto read_number = [&p]() {
    std::int64_t n = 0;
    while (is_digit(at(p))) {
      // Further digits are read but not added once the number reaches a million, so it stays below
      // ten million and cannot overflow: 12345678 is taken as 1234567.
      if (n < 1000000) n = n * 10 + (at(p) - '0');
      p = step(p);
    }
    return static_cast<std::int32_t>(n);
  };
  code.number = read_number();
  if (at(p) == 0) return code;
  if (at(p) == ',') {
    p = step(p);
    if (at(p) == 0) return code;
    // "%1,2d" gives number 1, style 2 and letter d. Without a comma the style stays 0, which
    // write_code takes as 1.
    code.style = read_number();
    if (at(p) == 0) return code;
  }
  code.letter = at(p);
  code.after = step(p);
  return code;
}

bool is_block_letter(int c) { return c == '?' || c == 'p' || c == 'q' || c == 'j'; }

// The next occurrence of any of the (ASCII) characters from p on, or the
// text end. A two-byte character is never one of them.
const char* find_any(const char* p, std::string_view set) {
  for (int c = at(p); c != 0; c = at(p)) {
    if (c < 0x80 && set.find(static_cast<char>(c)) != std::string_view::npos) break;
    p = step(p);
  }
  return p;
}

const char* after_next_brace(const char* from, const char* fallback) {
  const char* brace = find_any(from, "}");
  return at(brace) == '}' ? step(brace) : fallback;
}

// The scan pass: is there anything to format at all?
bool needs_formatting(const char* text) {
  std::int32_t highest = 0;
  bool percent = false;
  for (const char* p = text; at(p) != 0;) {
    if (at(p) != '%') {
      p = step(p);
      continue;
    }
    p = step(p);
    if (at(p) == '%') {
      percent = true;
      p = step(p);
      continue;
    }
    // A "%" before anything but a digit or another "%" does not count, so "50% off" alone is
    // returned unchanged.
    if (!is_digit(at(p))) continue;
    const Code code = read_code(p);
    // An unfinished code at the end stops the scan, but codes found before it still count.
    if (!code.after) break;
    if (code.number > highest) highest = code.number;
    p = code.after;
    // Skips the block, since codes inside an alternative are copied as plain text and not
    // expanded.
    if (is_block_letter(code.letter)) p = after_next_brace(p, p);
  }
  return highest > 0 || percent;
}

// The alternative to copy of a block whose "{" stands at open, or null
// when the bar that leads to it is missing. end is set to where it stops.
const char* choose_alternative(int letter, std::int32_t value, const char* open, const char*& end) {
  const char* first = step(open);
  auto bar_after = [](const char* p) {
    const char* bar = find_any(p, "|");
    return at(bar) == '|' ? bar : nullptr;
  };
  std::size_t wanted = 0;  // 0-based
  if (letter == '?') wanted = value != 0 ? 0 : 1;
  // Singular or plural: "%1p{unit|units}" writes "unit" for 0 and 1 and "units" for other values,
  // negative ones included.
  if (letter == 'p') wanted = value == 0 || value == 1 ? 0 : 1;
  // Three forms, for 0, for 1 and for the rest.
  if (letter == 'q') wanted = value == 0 ? 0 : value == 1 ? 1 : 2;
  if (letter == 'j') {
    std::size_t count = 1;
    for (const char* p = find_any(first, "|}"); at(p) == '|'; p = find_any(step(p), "|}")) ++count;
    // The value counts from 1, and one out of range takes the last alternative: with
    // {red|green|blue}, 2 gives "green" while 0 and 7 give "blue".
    wanted = value >= 1 && static_cast<std::size_t>(value) <= count ? static_cast<std::size_t>(value) - 1 : count - 1;
    const char* start = first;
    for (std::size_t i = 0; i < wanted; ++i) start = step(find_any(start, "|}"));
    end = find_any(start, "|}");
    return start;
  }
  const std::size_t last = letter == 'q' ? 2 : 1;
  const char* start = first;
  for (std::size_t i = 0; i < wanted; ++i) {
    const char* bar = bar_after(start);
    if (!bar) return nullptr;
    start = step(bar);
  }
  // The last alternative runs to the closing brace and an earlier one to the next bar.
  end = find_any(start, wanted == last ? "}" : "|");
  return start;
}

// Writes one code; returns where the text goes on.
const char* write_code(const Code& code, std::span<const TextArg> args, Output& out) {
  // Arguments are numbered 1 to 9. A code whose argument is missing or of the wrong kind writes
  // nothing, but is still consumed.
  const bool in_range = code.number >= 1 && code.number <= 9;
  const TextArg* arg =
      in_range && static_cast<std::size_t>(code.number) <= args.size() ? &args[code.number - 1] : nullptr;
  const int style = code.style == 0 ? 1 : code.style;
  const bool integer = arg && arg->kind == TextArg::INTEGER;
  switch (code.letter) {
    case 'd':
      if (integer) out.put(format_integer(arg->integer, style));
      return code.after;
    case 'z':
      // Like "d", except that zero leaves no trace in the text.
      if (integer && arg->integer != 0) out.put(format_integer(arg->integer, style));
      return code.after;
    case 'r':
      if (integer) out.put(format_roman(arg->integer));
      return code.after;
    case 'f':
      if (arg && arg->kind == TextArg::REAL) out.put(format_real(arg->real, style));
      return code.after;
    case 's':
      if (arg && arg->kind == TextArg::TEXT && arg->text) out.put(arg->text, arg->text + std::strlen(arg->text));
      return code.after;
    default:
      break;
  }
  if (!is_block_letter(code.letter)) return code.after;
  // A block whose argument is missing or of another kind is passed over whole.
  if (!integer) return after_next_brace(code.after, code.after);
  // Without a block right after the letter the code itself vanishes and the text goes on.
  if (at(code.after) != '{') return code.after;
  const char* end = nullptr;
  const char* start = choose_alternative(code.letter, arg->integer, code.after, end);
  // The text goes on at the "{", so a block without the needed bar appears as it was written.
  if (!start) return code.after;
  out.put(start, end);
  // end stands on the bar or brace that closed the chosen alternative, so this passes over the
  // alternatives that follow it.
  return after_next_brace(end, at(end) != 0 ? step(end) : end);
}

void write_grouped(Output& out, std::string_view digits, bool separators) {
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const std::size_t after = digits.size() - i;
    // A comma goes in when a multiple of three digits is left: 1234567 gets one before the 2 and
    // one before the 5.
    if (separators && i > 0 && after % 3 == 0) out.put_char(',');
    out.put_char(digits[i]);
  }
}

}  // namespace

char* temp_text(const char* source) {
  char* buffer = text_buffers[next_text_buffer].data();
  next_text_buffer = (next_text_buffer + 1) % text_buffers.size();
  return take_buffer(source, buffer, TEXT_BUFFER_SIZE);
}

char* temp_number_text(const char* source) {
  char* buffer = number_buffers[next_number_buffer].data();
  next_number_buffer = (next_number_buffer + 1) % number_buffers.size();
  return take_buffer(source, buffer, NUMBER_BUFFER_SIZE);
}

const char* format_text_v(const char* text, std::span<const TextArg> args) {
  if (!text) return "";
  // Returns the caller's own pointer, so this result lives as long as that text and not as a ring
  // buffer.
  if (!needs_formatting(text)) return text;
  // The seven texts handed out before this one stay intact, so arguments may point into them.
  char* buffer = temp_text(nullptr);
  Output out(buffer, TEXT_BUFFER_SIZE - static_cast<std::size_t>(text_functions.unit));
  for (const char* p = text; at(p) != 0;) {
    if (at(p) != '%') {
      const char* q = step(p);
      out.put(p, q);
      p = q;
      continue;
    }
    p = step(p);
    if (at(p) == 0) break;
    if (!is_digit(at(p))) {  // "%%" and "% x" both write one "%"; the "x" is dropped
      out.put_char('%');
      p = step(p);
      continue;
    }
    const Code code = read_code(p);
    // A code cut off by the end of the text is dropped, and the output ends there.
    if (!code.after) break;
    p = write_code(code, args, out);
  }
  out.finish();
  return buffer;
}

const char* format_integer(std::int32_t value, int style) {
  char digits[16];
  // Widened first, because the lowest 32-bit value has no positive counterpart in 32 bits.
  const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
  std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(magnitude));
  char* buffer = temp_number_text(nullptr);
  Output out(buffer, NUMBER_BUFFER_SIZE - 1);
  // Negative values go in parentheses instead of taking a minus sign: -1234 in style 2 gives
  // "($1,234)". Style 3 adds a percent sign and style 4 leaves out the commas.
  if (value < 0) out.put_char('(');
  if (style == 2) out.put_char('$');
  write_grouped(out, digits, style != 4);
  if (style == 3) out.put_char('%');
  if (value < 0) out.put_char(')');
  out.finish();
  return buffer;
}

const char* format_real(double value, int style) {
  // Infinity and NaN are written as zero, so the digits below are always a plain number.
  if (!std::isfinite(value)) value = 0.0;
  char digits[400];  // the largest double has 309 integer digits
  std::snprintf(digits, sizeof digits, "%.2f", std::fabs(value));
  const std::string_view all(digits);
  const std::size_t point = all.find('.');
  std::string_view whole = all.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? "00" : all.substr(point + 1);
  char* buffer = temp_number_text(nullptr);
  Output out(buffer, NUMBER_BUFFER_SIZE - 1);
  if (value < 0) out.put_char('(');
  if (style == 2) out.put_char('$');
  if (whole.empty()) whole = "0";
  write_grouped(out, whole, true);
  // Decimals appear for magnitudes below 1,000: 12.5 gives "12.50", while 1234.56 gives "1,234".
  // The test uses the unrounded value, so 999.999 gives "1,000.00".
  if (value > -1000.0 && value < 1000.0) {
    out.put_char('.');
    out.put_char(!decimals.empty() ? decimals[0] : '0');
    out.put_char(decimals.size() > 1 ? decimals[1] : '0');
  }
  if (style == 3) out.put_char('%');
  if (value < 0) out.put_char(')');
  out.finish();
  return buffer;
}

const char* format_roman(std::int32_t value) {
  static constexpr const char* PLACES[4][10] = {
      {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"},
      {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"},
      {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"},
      {"", "M", "MM", "MMM", "", "", "", "", "", ""}};
  char* buffer = temp_number_text(nullptr);
  // Values outside 1 to 3999 have no numeral here and give an empty text.
  if (value <= 0 || value >= 4000) return buffer;
  Output out(buffer, NUMBER_BUFFER_SIZE - 1);
  const int digits[4] = {value / 1000, value / 100 % 10, value / 10 % 10, value % 10};
  // Goes from thousands to units, while digits holds the thousands first, hence 3 - place: 1994
  // gives M, CM, XC and IV.
  for (int place = 3; place >= 0; --place) out.put(PLACES[place][digits[3 - place]]);
  out.finish();
  return buffer;
}
