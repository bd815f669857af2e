// Mode 0: one byte per character, straight through the C library.
#include <cctype>
#include <cstring>

#include "engine/core/text_modes.h"

namespace {

using namespace text_detail;

int char_at(const char* p) { return static_cast<int>(byte_at(p)); }
char* next(const char* p) { return const_cast<char*>(p + 1); }
char* put_char(char* p, int code) {
  *p = static_cast<char>(code);
  return p + 1;
}
std::size_t length(const char* s) { return std::strlen(s); }
char* copy(char* d, const char* s) { return std::strcpy(d, s); }
// As strncpy: pads with zeros up to n, but writes no terminator when s has n bytes or more.
char* copy_n(char* d, const char* s, std::size_t n) { return std::strncpy(d, s, n); }
char* append(char* d, const char* s) { return std::strcat(d, s); }
char* append_n(char* d, const char* s, std::size_t n) { return std::strncat(d, s, n); }
char* find_char(const char* s, int code) {
  // strchr converts its argument to char, so without the range check code 321 would match 'A' (321
  // - 256 = 65). Code 0 finds the terminator.
  return code >= 0 && code <= 255 ? const_cast<char*>(std::strchr(s, code)) : nullptr;
}
char* find_last_char(const char* s, int code) {
  return code >= 0 && code <= 255 ? const_cast<char*>(std::strrchr(s, code)) : nullptr;
}
char* find_text(const char* s, const char* t) { return const_cast<char*>(std::strstr(s, t)); }
int compare(const char* a, const char* b) { return std::strcmp(a, b); }
int compare_n(const char* a, const char* b, std::size_t n) { return std::strncmp(a, b, n); }

// strnlen stops at the terminator or at n, so n may exceed the length, and s needs no terminator
// within its first n bytes.
std::string first_bytes(const char* s, std::size_t n) { return std::string(s, strnlen(s, n)); }
// Works on its own copy, so the caller's text keeps its case. The cast keeps bytes above 127 from
// arriving as negative values where char is signed.
std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(c_lower(static_cast<unsigned char>(c)));
  return s;
}
int collate(const char* a, const char* b) { return std::strcoll(a, b); }
// Collation has no length limit of its own, so the first n bytes of each text are cut out as
// separate strings.
int collate_n(const char* a, const char* b, std::size_t n) {
  return collate_strings(first_bytes(a, n), first_bytes(b, n));
}
int collate_icase(const char* a, const char* b) { return collate_strings(lowered(a), lowered(b)); }
int collate_icase_n(const char* a, const char* b, std::size_t n) {
  return collate_strings(lowered(first_bytes(a, n)), lowered(first_bytes(b, n)));
}
char* lower_text(char* s) {
  for (char* p = s; *p; ++p) *p = static_cast<char>(c_lower(byte_at(p)));
  return s;
}
char* upper_text(char* s) {
  for (char* p = s; *p; ++p) *p = static_cast<char>(c_upper(byte_at(p)));
  return s;
}

}  // namespace

// A character is one byte here, so the same function serves the character and the byte variant of
// each operation.
const TextFunctions SINGLE_BYTE_TEXT = {
    1,          char_at,    next,     put_char,  length,        length,          copy,      copy_n,
    copy_n,     append,     append_n, append_n,  find_char,     find_last_char,  find_text, compare,
    compare_n,  compare_n,  collate,  collate_n, collate_icase, collate_icase_n, c_lower,   c_upper,
    lower_text, upper_text,
};
