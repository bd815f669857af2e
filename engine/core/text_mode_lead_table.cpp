// Mode 3: two-byte characters by the lead-byte table read from the code-page
// file; every entry follows the one rule of text_detail::is_double.
#include <cstring>

#include "engine/core/text_modes.h"

namespace {

using namespace text_detail;

int char_at(const char* p) { return lead_char_at(lead_flags, p); }
char* next(const char* p) { return lead_next(lead_flags, p); }
std::size_t char_count(const char* s) { return lead_char_count(lead_flags, s); }
std::size_t byte_length(const char* s) { return std::strlen(s); }
char* copy(char* d, const char* s) { return std::strcpy(d, s); }

// Whole characters, then always a terminator.
char* copy_chars(char* d, const char* s, std::size_t n) {
  // n counts characters, so d may need two bytes for each of them, plus one for the terminator.
  const std::size_t bytes = lead_bytes_of_chars(lead_flags, s, n);
  std::memcpy(d, s, bytes);
  d[bytes] = 0;
  return d;
}
// As strncpy: zero-padded up to n bytes, but without a terminator when s has n bytes or more.
char* copy_bytes(char* d, const char* s, std::size_t n) { return std::strncpy(d, s, n); }
char* append(char* d, const char* s) { return std::strcat(d, s); }
char* append_chars(char* d, const char* s, std::size_t n) {
  // strncat counts bytes, so the character count is converted first; strncat then adds the
  // terminator itself.
  return std::strncat(d, s, lead_bytes_of_chars(lead_flags, s, n));
}
char* append_bytes(char* d, const char* s, std::size_t n) { return std::strncat(d, s, n); }

// The match is tested before the end, so code 0 finds the terminator. Stepping with next keeps the
// second byte of a pair from being taken for a character of its own.
char* find_char(const char* s, int code) {
  for (const char* p = s;; p = next(p)) {
    if (char_at(p) == code) return const_cast<char*>(p);
    if (*p == 0) return nullptr;
  }
}
char* find_last_char(const char* s, int code) {
  // Holds the latest match until the terminator is reached; stays null when there was none.
  const char* found = nullptr;
  for (const char* p = s;; p = next(p)) {
    if (char_at(p) == code) found = p;
    if (*p == 0) return const_cast<char*>(found);
  }
}
char* find_text(const char* s, const char* t) { return const_cast<char*>(std::strstr(s, t)); }
int compare(const char* a, const char* b) { return std::strcmp(a, b); }
int compare_bytes(const char* a, const char* b, std::size_t n) { return std::strncmp(a, b, n); }

// Only the ASCII letters change, by 32: 'A' is 65 and becomes 97. Codes outside A to Z pass
// unchanged, whatever the locale.
int lower_char(int code) { return code >= 'A' && code <= 'Z' ? code + 32 : code; }
int upper_char(int code) { return code >= 'a' && code <= 'z' ? code - 32 : code; }
int same_char(int code) { return code; }

// Walks both texts while the codes agree; gives the difference where they
// part (0 when both end together).
int code_difference(const char* a, const char* b, int (*fold)(int)) {
  for (;; a = next(a), b = next(b)) {
    const int ca = fold(char_at(a));
    const int cb = fold(char_at(b));
    // With lower_char, "Ab" against "aC" agrees on the first character and then gives 98 - 99 =
    // -1. A text that ends first contributes code 0 and so comes first.
    if (ca != cb) return ca - cb;
    if (ca == 0) return 0;
  }
}
// 0 when the first n characters agree, else 1.
int first_chars_differ(const char* a, const char* b, std::size_t n, int (*fold)(int)) {
  for (; n > 0; --n, a = next(a), b = next(b)) {
    const int ca = fold(char_at(a));
    if (ca != fold(char_at(b))) return 1;
    // The codes are equal here, so both texts have ended; stepping on would read past their
    // terminators.
    if (ca == 0) return 0;
  }
  return 0;
}
int compare_chars(const char* a, const char* b, std::size_t n) {
  return first_chars_differ(a, b, n, same_char);
}
int collate(const char* a, const char* b) { return code_difference(a, b, same_char); }
int collate_icase(const char* a, const char* b) { return code_difference(a, b, lower_char); }
int collate_icase_n(const char* a, const char* b, std::size_t n) {
  return first_chars_differ(a, b, n, lower_char);
}

char* map_text(char* s, int (*change)(int)) {
  for (char* p = s; *p;) {
    const int code = char_at(p);
    // Taken before p is rewritten, so the step follows the character as it was read.
    char* after = next(p);
    if (change(code) != code) put_byte_pair(p, change(code));
    p = after;
  }
  return s;
}
char* lower_text(char* s) { return map_text(s, lower_char); }
char* upper_text(char* s) { return map_text(s, upper_char); }

}  // namespace

// All zero until set_text_encoding enters mode 3; reset_text_encoding clears it again.
unsigned char lead_flags[256] = {};

// Entries match the members of TextFunctions by position, and two of the same type can be swapped
// without a compile error. compare_chars also fills the collate_chars slot.
const TextFunctions LEAD_TABLE_TEXT = {
    1,          char_at,        next,          put_byte_pair,   char_count,    byte_length,
    copy,       copy_chars,     copy_bytes,    append,          append_chars,  append_bytes,
    find_char,  find_last_char, find_text,     compare,         compare_chars, compare_bytes,
    collate,    compare_chars,  collate_icase, collate_icase_n, lower_char,    upper_char,
    lower_text, upper_text,
};
