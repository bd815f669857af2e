#pragma once
// Little-endian byte strings for building file fixtures in tests.
#include <cstdint>
#include <string>

inline std::string le16(std::uint32_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
inline std::string le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }
// n bytes counting up from `first`.
inline std::string counting(std::size_t n, int first = 1) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += char(first + int(i));
  return s;
}
