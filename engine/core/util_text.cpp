// Fixed-width field readers and the small text operations of Util.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/util.h"

namespace {

std::int32_t length(const char* text) { return static_cast<std::int32_t>(std::strlen(text)); }

// Copies at most n characters into dest, cut to its room, and terminates.
void copy_cut(std::span<char> dest, const char* source, std::size_t n) {
  if (dest.empty()) return;
  // One byte is kept for the terminator.
  n = std::min(n, dest.size() - 1);
  std::memcpy(dest.data(), source, n);
  dest[n] = 0;
}

// Width of a field without the blanks that end it.
std::int32_t trimmed_width(const char* source, std::int32_t width) {
  while (width > 0 && source[width - 1] == ' ') --width;
  return width;
}

}  // namespace

// --- fixed-width fields ----------------------------------------------------

const char* Util::field_copy(const char* source, std::int32_t width) {
  // The result lives in the member buffer that field_int and field_float also write, so it holds
  // only until the next call of any of these three. Copy it out to keep it.
  width = std::clamp(width, 0, TEXT_SIZE);
  copy_cut(text, source, static_cast<std::size_t>(trimmed_width(source, width)));
  return text;
}

void Util::field_text(std::span<char> dest, const char* source, std::int32_t width) {
  // The trailing blanks are sought backwards from the full width, so the source must have that
  // many readable characters even when dest is shorter.
  copy_cut(dest, source, static_cast<std::size_t>(trimmed_width(source, std::max(width, 0))));
}

std::int32_t Util::field_int(const char* source, std::int32_t width) {
  width = std::clamp(width, 0, TEXT_SIZE);
  // The copy stops the number at the end of its field: "1234" with width 2 gives 12, where atoi on
  // the source itself would run on into the next field. A blank field gives 0.
  copy_cut(text, source, static_cast<std::size_t>(width));
  return std::atoi(text);
}

float Util::field_float(const char* source, std::int32_t width) {
  width = std::clamp(width, 0, TEXT_SIZE);
  copy_cut(text, source, static_cast<std::size_t>(width));
  return static_cast<float>(std::atof(text));
}

bool Util::field_equals(const char* field, const char* key) {
  std::size_t i = 0;
  for (; key[i]; ++i)
    if (field[i] != key[i]) return false;
  // The key must end where the field does, at a terminator or a blank: "AB  " equals the key "AB",
  // but "ABC" does not.
  return field[i] == 0 || field[i] == ' ';
}

// --- text operations -------------------------------------------------------

bool Util::substring(std::span<char> dest, const char* source, std::int32_t start, std::int32_t n) {
  std::int32_t len = length(source);
  // Positions count from 1, and a start below 1 means 1. "hello" from 2 with n = 3 gives "ell"; a
  // negative n takes the rest, and a start past the end gives an empty text.
  std::int32_t from = std::max(start, 1) - 1;
  std::int32_t avail = from >= len ? 0 : len - from;
  std::int32_t take = n < 0 ? avail : std::min(n, avail);
  copy_cut(dest, source + std::min(from, len), static_cast<std::size_t>(take));
  return true;
}

std::int32_t Util::find_char(const char* text, char c, std::int32_t start, std::int32_t end) {
  std::int32_t len = length(text);
  // The end position is included in the search; a negative one means the end of the text. Results
  // count from 1, which leaves 0 free for "not found".
  std::int32_t last = end < 0 ? len : std::min(end, len);
  for (std::int32_t i = std::max(start, 1); i <= last; ++i)
    if (text[i - 1] == c) return i;
  return 0;
}

std::int32_t Util::find_text(const char* text, const char* part, std::int32_t start, std::int32_t end) {
  std::int32_t len = length(text), part_len = length(part);
  std::int32_t last = end < 0 ? len : std::min(end, len);
  // The whole part must lie within the end position: "bc" in "abcabc" from 3 to 5 is not found,
  // because its last character is at 6.
  for (std::int32_t i = std::max(start, 1); i + part_len - 1 <= last; ++i)
    if (std::strncmp(text + i - 1, part, static_cast<std::size_t>(part_len)) == 0) return i;
  return 0;
}

std::int32_t Util::length_without_trailing_blanks(const char* text, std::int32_t start, std::int32_t n) {
  // A start beyond the text is held at the terminator, which makes the result 0.
  const char* from = text + std::min(std::max(start, 1) - 1, length(text));
  // A terminator inside the n characters ends them: nothing is read beyond it.
  n = n < 0 ? length(from) : static_cast<std::int32_t>(strnlen(from, static_cast<std::size_t>(n)));
  std::int32_t kept = n;
  while (kept > 0 && from[kept - 1] == ' ') --kept;
  return kept;
}

std::int32_t Util::length_without_leading_blanks(const char* text, std::int32_t start, std::int32_t n) {
  const char* from = text + std::min(std::max(start, 1) - 1, length(text));
  // Measures the same stretch as length_without_trailing_blanks, so a stretch of blanks alone
  // gives 0 here too.
  n = n < 0 ? length(from) : static_cast<std::int32_t>(strnlen(from, static_cast<std::size_t>(n)));
  std::int32_t blanks = 0;
  while (blanks < n && from[blanks] == ' ') ++blanks;
  return n - blanks;
}

void Util::fit_text(std::span<char> dest, const char* source, std::int32_t n) {
  if (dest.empty()) return;
  // Limited to dest's room here, before copy_cut would do it, so that source[n] below really is
  // the first character left out.
  n = std::min(std::max(n, 0), static_cast<std::int32_t>(dest.size()) - 1);
  std::int32_t len = length(source);
  std::int32_t take = std::min(n, len);
  copy_cut(dest, source, static_cast<std::size_t>(take));
  // A word cut in two goes back to the blank before it.
  if (len <= n || source[n] == ' ') return;
  // "hello world" with n = 8 is first copied as "hello wo", then cut back to "hello". A first word
  // too long for n has no blank before it and stays cut.
  char* blank = std::strrchr(dest.data(), ' ');
  if (blank) *blank = 0;
}

char Util::to_upper_char(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char Util::to_lower_char(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void Util::trim_right_copy(std::span<char> dest, const char* source) {
  copy_cut(dest, source, static_cast<std::size_t>(trimmed_width(source, length(source))));
}

void Util::trim_left_copy(std::span<char> dest, const char* source) {
  while (*source == ' ') ++source;
  copy_cut(dest, source, std::strlen(source));
}

void Util::first_word(std::span<char> dest, const char* source) {
  while (*source == ' ') ++source;
  // Only a blank or the terminator ends the word; a tab counts as part of it.
  copy_cut(dest, source, std::strcspn(source, " "));
}

char* Util::trim_right(char* text) {
  text[trimmed_width(text, length(text))] = 0;
  return text;
}

char* Util::trim_left(char* text) {
  std::size_t blanks = std::strspn(text, " ");
  // The two stretches overlap, which memcpy does not allow; the extra 1 moves the terminator
  // along.
  std::memmove(text, text + blanks, std::strlen(text + blanks) + 1);
  return text;
}

char* Util::first_word_in_place(char* text) {
  // The leading blanks have to go first, or the search below would stop at position 0 and empty
  // the text.
  trim_left(text);
  text[std::strcspn(text, " ")] = 0;
  return text;
}

void Util::blank_fill(std::span<char> dest, std::int32_t n) {
  if (dest.empty()) return;
  std::size_t count = std::min(static_cast<std::size_t>(std::max(n, 0)), dest.size() - 1);
  std::memset(dest.data(), ' ', count);
  dest[count] = 0;
}

bool Util::is_blank(const char* text, std::int32_t n) {
  // Zero or a negative n means the whole text, and an empty text is blank. With a positive n a
  // terminator inside the range counts as not blank: two blanks tested with n = 3 give false.
  if (n <= 0) n = length(text);
  for (std::int32_t i = 0; i < n; ++i)
    if (text[i] != ' ') return false;
  return true;
}

void Util::pad_with_blanks(std::span<char> text, std::int32_t n, char stop) {
  if (text.empty()) return;
  std::size_t end = std::min(static_cast<std::size_t>(std::max(n, 0)), text.size() - 1);
  // The length is bounded by the span, so a text without a terminator is not read past its room.
  std::size_t len = strnlen(text.data(), text.size() - 1);
  std::size_t from = len;
  if (stop) {
    const void* at = std::memchr(text.data(), stop, len);
    if (at) from = static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
  }
  for (std::size_t i = from; i < end; ++i) text[i] = ' ';
  // The text ends at n whatever its length was: "ab;c" with stop ';' and n = 6 becomes "ab" and
  // four blanks, while "abcdef" with n = 3 and no stop is cut to "abc".
  text[end] = 0;
}

bool Util::is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ':' ||
         c == '\\' || c == '_';
}

bool Util::equals(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool Util::equals_ignore_case(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (to_upper_char(*a) != to_upper_char(*b)) return false;
  // Equal only when both ended together: "ab" and "abc" differ here.
  return *a == *b;
}

std::int32_t Util::text_hash(const char* text, std::int32_t n) {
  if (n < 0) n = length(text);
  // Unsigned so that long texts wrap instead of overflowing.
  std::uint32_t sum = 0;
  for (std::int32_t i = 0; i < n && text[i]; ++i) {
    // Going through signed char makes bytes above 127 negative on every platform, whatever the
    // sign of plain char, so the hash is the same everywhere.
    auto c = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(text[i])));
    // The position and the running sum both weigh in, so order matters: "ab" gives 97, then 97 +
    // 98 * (1 + 97 + 1) = 9799.
    sum = sum + c * (static_cast<std::uint32_t>(i) + sum + 1u);
  }
  return static_cast<std::int32_t>(sum);
}

void Util::replace_extension(std::span<char> dest, const char* path, const char* extension) {
  if (dest.empty()) return;
  std::string_view p(path);
  auto dot = p.find('.');
  // Everything from the first dot on is replaced, and the extension is passed without its dot:
  // "a.b.c" with "txt" gives "a.txt". Building the result apart lets dest and path be the same
  // buffer.
  std::string out(p.substr(0, dot == std::string_view::npos ? p.size() : dot));
  out += '.';
  out += extension;
  copy_cut(dest, out.c_str(), out.size());
}
