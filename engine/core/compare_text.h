#pragma once
// Byte-wise text order without regard to ASCII case, as the sorted name
// indexes of bones and animation actions need it.
#include <cctype>

inline int compare_ignore_case(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int ca = std::tolower(static_cast<unsigned char>(*a));
    const int cb = std::tolower(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}
