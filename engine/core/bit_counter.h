#pragma once
// A code sink that only counts the bits written to it; the LZW encoder runs
// into one to size its output. Derived sinks really store the codes.
#include <cstdint>

class BitCounter {
 public:
  virtual ~BitCounter() = default;
  // Reads a code of n bits (n up to 16); a bare counter reads 0.
  virtual std::uint32_t read_code(std::int32_t n) {
    total += static_cast<std::uint64_t>(n);
    return 0;
  }
  virtual void write_code(std::uint32_t code, std::int32_t n) {
    (void)code;
    total += static_cast<std::uint64_t>(n);
  }
  // True once a read went past the end of the codes or a write did not fit.
  virtual bool failed() const { return false; }

  std::uint64_t total = 0;  // bits read or written so far
};
