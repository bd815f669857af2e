#pragma once
// Byte-wise text order without regard to ASCII case, as the sorted name
// indexes of bones and animation actions need it. Only A-Z fold, so the order
// never depends on the locale.

inline int fold_ascii_case(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

inline int compare_ignore_case(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int ca = fold_ascii_case(static_cast<unsigned char>(*a));
    const int cb = fold_ascii_case(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}
