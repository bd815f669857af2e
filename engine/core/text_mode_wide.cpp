// Mode 2: texts of 16-bit units. A unit is stored high byte first, the order
// in which single characters are read and written, so that every entry of
// this mode agrees on what a unit's value is.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "engine/core/text_modes.h"

namespace {

using namespace text_detail;

// The bytes 01 41 give the unit 0x0141, whatever the byte order of the machine.
unsigned unit_at(const char* p) { return byte_at(p) << 8 | byte_at(p + 1); }
void set_unit(char* p, unsigned u) {
  p[0] = static_cast<char>(u >> 8 & 0xFF);
  p[1] = static_cast<char>(u & 0xFF);
}
// Only a whole zero unit ends a text. 'A' is stored as 00 41, so a byte-wise strlen would stop at
// its first byte.
std::size_t units(const char* s) {
  std::size_t n = 0;
  while (unit_at(s + 2 * n) != 0) ++n;
  return n;
}

int char_at(const char* p) { return static_cast<int>(unit_at(p)); }
char* next(const char* p) { return const_cast<char*>(p + 2); }
char* put_char(char* p, int code) {
  set_unit(p, static_cast<unsigned>(code));
  return p + 2;
}
// Excludes the two-byte terminator: a text of three units gives 6.
std::size_t byte_length(const char* s) { return 2 * units(s); }

char* copy(char* d, const char* s) {
  // The extra 2 bytes carry the terminator along; memmove allows the two texts to overlap.
  std::memmove(d, s, 2 * units(s) + 2);
  return d;
}
// As wcsncpy: n units, zero-padded when the source is shorter.
char* copy_units(char* d, const char* s, std::size_t n) {
  // With 3 units and n = 5, 6 bytes are copied and 4 zeroed. With n or fewer units of room needed
  // by the source there is padding only for the rest, so a source of n units or more leaves d
  // without a terminator.
  const std::size_t len = std::min(units(s), n);
  std::memmove(d, s, 2 * len);
  std::memset(d + 2 * len, 0, 2 * (n - len));
  return d;
}
// An odd byte count is rounded down so that no unit is split: 7 bytes allow 3 units.
char* copy_bytes(char* d, const char* s, std::size_t n) { return copy_units(d, s, n / 2); }
char* append_units(char* d, const char* s, std::size_t n) {
  char* end = d + 2 * units(d);
  // Measured before anything is written, so a text can even be appended to itself. d needs room
  // for len units more and the terminator.
  const std::size_t len = std::min(units(s), n);
  std::memmove(end, s, 2 * len);
  set_unit(end + 2 * len, 0);
  return d;
}
char* append(char* d, const char* s) { return append_units(d, s, units(s)); }
char* append_bytes(char* d, const char* s, std::size_t n) { return append_units(d, s, n / 2); }

char* find_char(const char* s, int code) {
  for (const char* p = s;; p += 2) {
    // Tested before the end check, so code 0 finds the terminator. Negative codes and those above
    // 0xFFFF match nothing.
    if (static_cast<int>(unit_at(p)) == code) return const_cast<char*>(p);
    if (unit_at(p) == 0) return nullptr;
  }
}
char* find_last_char(const char* s, int code) {
  const char* found = nullptr;
  for (const char* p = s;; p += 2) {
    if (static_cast<int>(unit_at(p)) == code) found = p;
    if (unit_at(p) == 0) return const_cast<char*>(found);
  }
}
// Orders by unit value, not by locale. The check for 0 ends the walk at a common terminator, which
// lets compare pass the largest size_t as its limit.
int compare_units(const char* a, const char* b, std::size_t n) {
  for (; n > 0; --n, a += 2, b += 2) {
    const unsigned ua = unit_at(a);
    const unsigned ub = unit_at(b);
    if (ua != ub) return ua < ub ? -1 : 1;
    if (ua == 0) return 0;
  }
  return 0;
}
char* find_text(const char* s, const char* t) {
  const std::size_t len = units(t);
  for (const char* p = s;; p += 2) {
    // An empty sought text has len 0 and matches at once, at s. Near the end of s its terminator
    // differs from the sought units, so the comparison stops there.
    if (compare_units(p, t, len) == 0) return const_cast<char*>(p);
    if (unit_at(p) == 0) return nullptr;
  }
}
int compare(const char* a, const char* b) { return compare_units(a, b, static_cast<std::size_t>(-1)); }
int compare_bytes(const char* a, const char* b, std::size_t n) { return compare_units(a, b, n / 2); }

// Turns the stored byte order into native wchar_t values, which the library's collation needs.
// Stops at n units or at the terminator, whichever comes first.
std::wstring to_wide(const char* s, std::size_t n, bool fold) {
  std::wstring w;
  for (std::size_t i = 0; i < n && unit_at(s + 2 * i) != 0; ++i) {
    const wint_t c = unit_at(s + 2 * i);
    w.push_back(static_cast<wchar_t>(fold ? std::towlower(c) : c));
  }
  return w;
}
int collate_wide(const char* a, const char* b, std::size_t n, bool fold) {
  // Both temporary strings live until the full expression ends, so their c_str pointers stay valid
  // during the call. The order follows LC_COLLATE.
  return std::wcscoll(to_wide(a, n, fold).c_str(), to_wide(b, n, fold).c_str());
}
constexpr std::size_t ALL = static_cast<std::size_t>(-1);
int collate(const char* a, const char* b) { return collate_wide(a, b, ALL, false); }
int collate_n(const char* a, const char* b, std::size_t n) { return collate_wide(a, b, n, false); }
int collate_icase(const char* a, const char* b) { return collate_wide(a, b, ALL, true); }
int collate_icase_n(const char* a, const char* b, std::size_t n) { return collate_wide(a, b, n, true); }

char* map_units(char* s, wint_t (*change)(wint_t)) {
  // Each unit is replaced by exactly one unit, so the text keeps its length and can be changed in
  // place.
  for (char* p = s; unit_at(p) != 0; p += 2) set_unit(p, static_cast<unsigned>(change(unit_at(p))) & 0xFFFF);
  return s;
}
char* lower_text(char* s) { return map_units(s, std::towlower); }
char* upper_text(char* s) { return map_units(s, std::towupper); }

}  // namespace

// The unit of 2 is also the size of the terminator, which callers must add to byte_length when
// reserving room.
const TextFunctions WIDE_TEXT = {
    2,          char_at,        next,          put_char,        units,         byte_length,
    copy,       copy_units,     copy_bytes,    append,          append_units,  append_bytes,
    find_char,  find_last_char, find_text,     compare,         compare_units, compare_bytes,
    collate,    collate_n,      collate_icase, collate_icase_n, c_lower,       c_upper,
    lower_text, upper_text,
};
