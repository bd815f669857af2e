#pragma once
// The four function tables behind text_functions (internal to the text layer).
#include <cctype>
#include <cstring>
#include <string>

#include "engine/core/text_functions.h"

extern const TextFunctions SINGLE_BYTE_TEXT;
extern const TextFunctions MULTIBYTE_TEXT;
extern const TextFunctions WIDE_TEXT;
extern const TextFunctions LEAD_TABLE_TEXT;

// Lead bytes of the current multibyte code page (mode 1). The C library has
// no multibyte code pages on this platform, so their rules are kept here.
extern unsigned char multibyte_lead_flags[256];

// Sets the multibyte code page; false for a code page we do not know.
bool select_multibyte_code_page(unsigned code_page);

namespace text_detail {

inline unsigned byte_at(const char* p) { return static_cast<unsigned char>(*p); }

// The one rule of the lead-byte modes: a flagged byte followed by a non-zero
// byte is a two-byte character; every other byte stands alone.
inline bool is_double(const unsigned char* flags, const char* p) {
  return flags[byte_at(p)] != 0 && p[1] != 0;
}
inline int lead_char_at(const unsigned char* flags, const char* p) {
  return is_double(flags, p) ? static_cast<int>(byte_at(p) << 8 | byte_at(p + 1))
                             : static_cast<int>(byte_at(p));
}
inline char* lead_next(const unsigned char* flags, const char* p) {
  return const_cast<char*>(p + (is_double(flags, p) ? 2 : 1));
}
inline std::size_t lead_char_count(const unsigned char* flags, const char* s) {
  std::size_t n = 0;
  for (; *s; s = lead_next(flags, s)) ++n;
  return n;
}
// Bytes taken by the first n characters of s (fewer when s is shorter).
inline std::size_t lead_bytes_of_chars(const unsigned char* flags, const char* s, std::size_t n) {
  const char* p = s;
  for (; n > 0 && *p; --n) p = lead_next(flags, p);
  return static_cast<std::size_t>(p - s);
}
// Writes a code as one byte, or two (high byte first) above 255.
inline char* put_byte_pair(char* p, int code) {
  if (code > 255) *p++ = static_cast<char>(code >> 8 & 0xFF);
  *p++ = static_cast<char>(code & 0xFF);
  return p;
}

inline int c_lower(int code) { return code >= 0 && code <= 255 ? std::tolower(code) : code; }
inline int c_upper(int code) { return code >= 0 && code <= 255 ? std::toupper(code) : code; }

inline int collate_strings(const std::string& a, const std::string& b) {
  return std::strcoll(a.c_str(), b.c_str());
}

}  // namespace text_detail
