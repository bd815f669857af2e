#pragma once
// Codes packed least significant bit first into a memory block, at the bit
// position held in the total. Every access stays inside the block: a code
// that would not fit is not written, and reading past the end yields zero
// bits; either marks the buffer as failed.
#include <cstddef>
#include <cstdint>

#include "engine/core/bit_counter.h"

class BitBuffer : public BitCounter {
 public:
  // A buffer to write into.
  BitBuffer(std::uint8_t* block, std::size_t size) : in_(block), out_(block), size_(size) {}
  // A buffer to read from only.
  BitBuffer(const std::uint8_t* block, std::size_t size) : in_(block), size_(size) {}

  std::uint32_t read_code(std::int32_t n) override;
  void write_code(std::uint32_t code, std::int32_t n) override;
  bool failed() const override { return failed_; }

 private:
  const std::uint8_t* in_;
  std::uint8_t* out_ = nullptr;
  std::size_t size_;
  bool failed_ = false;
};
