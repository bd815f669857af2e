// Mode 1: double-byte code pages. The C library here knows no such code
// pages, so the lead bytes of each supported one are kept in this file and
// the multibyte string functions follow the usual rules on top of them.
#include <cstring>

#include "engine/core/text_modes.h"

unsigned char multibyte_lead_flags[256] = {};

namespace {

using namespace text_detail;

struct LeadRange {
  unsigned char first, last;
};
struct CodePage {
  unsigned number;
  LeadRange leads[2];  // {0, 0} marks an unused range
};

// Double-byte code pages with their lead bytes, and the single-byte ones
// that have none.
constexpr CodePage CODE_PAGES[] = {
    {932, {{0x81, 0x9F}, {0xE0, 0xFC}}},
    {936, {{0x81, 0xFE}, {0, 0}}},
    {949, {{0x81, 0xFE}, {0, 0}}},
    {950, {{0x81, 0xFE}, {0, 0}}},
    {437, {}},
    {850, {}},
    {852, {}},
    {866, {}},
    {874, {}},
    {1250, {}},
    {1251, {}},
    {1252, {}},
    {1253, {}},
    {1254, {}},
    {1255, {}},
    {1256, {}},
    {1257, {}},
    {1258, {}},
};

const unsigned char* const F = multibyte_lead_flags;

int char_at(const char* p) { return lead_char_at(F, p); }
char* next(const char* p) { return lead_next(F, p); }
std::size_t char_count(const char* s) { return lead_char_count(F, s); }
std::size_t byte_length(const char* s) { return std::strlen(s); }
char* copy(char* d, const char* s) { return std::strcpy(d, s); }

// At most n characters; terminated only when the source ended first.
char* copy_chars(char* d, const char* s, std::size_t n) {
  const std::size_t bytes = lead_bytes_of_chars(F, s, n);
  std::memcpy(d, s, bytes);
  if (s[bytes] == 0) d[bytes] = 0;
  return d;
}
// Bytes of the whole characters of s that fit in n bytes.
std::size_t whole_chars_within(const char* s, std::size_t n) {
  const char* p = s;
  while (*p) {
    const char* after = next(p);
    if (static_cast<std::size_t>(after - s) > n) break;
    p = after;
  }
  return static_cast<std::size_t>(p - s);
}
// At most n bytes without splitting a character; terminated unless exactly
// n bytes were filled.
char* copy_bytes(char* d, const char* s, std::size_t n) {
  const std::size_t bytes = whole_chars_within(s, n);
  std::memcpy(d, s, bytes);
  if (bytes < n) d[bytes] = 0;
  return d;
}
char* append(char* d, const char* s) { return std::strcat(d, s); }
char* append_chars(char* d, const char* s, std::size_t n) {
  return std::strncat(d, s, lead_bytes_of_chars(F, s, n));
}
char* append_bytes(char* d, const char* s, std::size_t n) {
  return std::strncat(d, s, whole_chars_within(s, n));
}

char* find_char(const char* s, int code) {
  for (const char* p = s;; p = next(p)) {
    if (char_at(p) == code) return const_cast<char*>(p);
    if (*p == 0) return nullptr;
  }
}
char* find_last_char(const char* s, int code) {
  const char* found = nullptr;
  for (const char* p = s;; p = next(p)) {
    if (char_at(p) == code) found = p;
    if (*p == 0) return const_cast<char*>(found);
  }
}
// Matches only at character starts, never inside a two-byte character.
char* find_text(const char* s, const char* t) {
  const std::size_t len = std::strlen(t);
  for (const char* p = s;; p = next(p)) {
    if (std::strncmp(p, t, len) == 0) return const_cast<char*>(p);
    if (*p == 0) return nullptr;
  }
}
int compare_upto(const char* a, const char* b, std::size_t n) {
  for (; n > 0; --n, a = next(a), b = next(b)) {
    const int ca = char_at(a);
    const int cb = char_at(b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
  return 0;
}
int compare(const char* a, const char* b) { return compare_upto(a, b, static_cast<std::size_t>(-1)); }
int compare_bytes(const char* a, const char* b, std::size_t n) { return std::strncmp(a, b, n); }

std::string first_chars(const char* s, std::size_t n) { return std::string(s, lead_bytes_of_chars(F, s, n)); }
// Lower-cases the single-byte characters; two-byte ones stay as they are.
char* lower_text(char* s) {
  for (char* p = s; *p; p = next(p))
    if (!is_double(F, p)) *p = static_cast<char>(c_lower(byte_at(p)));
  return s;
}
char* upper_text(char* s) {
  for (char* p = s; *p; p = next(p))
    if (!is_double(F, p)) *p = static_cast<char>(c_upper(byte_at(p)));
  return s;
}
std::string lowered(std::string s) {
  lower_text(s.data());
  return s;
}
int collate(const char* a, const char* b) { return std::strcoll(a, b); }
int collate_n(const char* a, const char* b, std::size_t n) {
  return collate_strings(first_chars(a, n), first_chars(b, n));
}
int collate_icase(const char* a, const char* b) { return collate_strings(lowered(a), lowered(b)); }
int collate_icase_n(const char* a, const char* b, std::size_t n) {
  return collate_strings(lowered(first_chars(a, n)), lowered(first_chars(b, n)));
}

}  // namespace

bool select_multibyte_code_page(unsigned code_page) {
  for (const CodePage& page : CODE_PAGES) {
    if (page.number != code_page) continue;
    std::memset(multibyte_lead_flags, 0, sizeof multibyte_lead_flags);
    for (const LeadRange& r : page.leads)
      for (unsigned b = r.first; r.first != 0 && b <= r.last; ++b) multibyte_lead_flags[b] = 1;
    return true;
  }
  return false;
}

const TextFunctions MULTIBYTE_TEXT = {
    1,          char_at,        next,          put_byte_pair,   char_count,   byte_length,
    copy,       copy_chars,     copy_bytes,    append,          append_chars, append_bytes,
    find_char,  find_last_char, find_text,     compare,         compare_upto, compare_bytes,
    collate,    collate_n,      collate_icase, collate_icase_n, c_lower,      c_upper,
    lower_text, upper_text,
};
