/*
 * Moves codes of 1 to 16 bits between a byte block and integers, with the inherited bit total as
 * the single cursor for reading and writing.
 */
#include "engine/core/bit_buffer.h"

std::uint32_t BitBuffer::read_code(std::int32_t n) {
  if (n <= 0 || n > 16) {
    failed_ = true;
    return 0;
  }
  const std::uint64_t end = total + static_cast<std::uint64_t>(n);
  if (end > static_cast<std::uint64_t>(size_) * 8) failed_ = true;
  const std::size_t first = static_cast<std::size_t>(total / 8);
  const std::uint32_t shift = static_cast<std::uint32_t>(total % 8);
  std::uint32_t word = 0;
  // A shift of up to 7 plus 16 bits needs at most 23 bits, hence three bytes; those beyond the
  // block stay zero.
  for (std::size_t i = 0; i < 3 && first + i < size_; ++i)
    word |= static_cast<std::uint32_t>(in_[first + i]) << (8 * i);
  total = end;
  return (word >> shift) & ((1u << n) - 1);
}

void BitBuffer::write_code(std::uint32_t code, std::int32_t n) {
  const std::uint64_t end = total + static_cast<std::uint64_t>(n);
  if (!out_ || n <= 0 || n > 16 || (end + 7) / 8 > size_) {
    failed_ = true;
    // The total advances even when nothing is stored, so it still tells the size needed.
    total = end;
    return;
  }
  const std::size_t first = static_cast<std::size_t>(total / 8);
  // Bits below the shift belong to earlier codes and must survive.
  const std::uint32_t shift = static_cast<std::uint32_t>(total % 8);
  // Bits above the code are cleared, as the block may hold anything.
  const std::uint32_t word = (out_[first] & ((1u << shift) - 1)) | (code & ((1u << n) - 1)) << shift;
  const std::size_t last = static_cast<std::size_t>((end - 1) / 8);
  for (std::size_t i = first; i <= last; ++i) out_[i] = static_cast<std::uint8_t>(word >> (8 * (i - first)));
  total = end;
}
