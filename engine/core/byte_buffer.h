/*
 * Owns a resizable byte vector behind signed 32-bit sizes, where negative sizes count as zero.
 */
#pragma once
// A heap byte block with its size.
#include <cstdint>
#include <vector>

class ByteBuffer {
 public:
  // Discards the old contents; every byte starts at zero.
  void allocate(std::int32_t n) { bytes.assign(std::size_t(n > 0 ? n : 0), 0); }
  void copy_from(const ByteBuffer& other) { bytes = other.bytes; }
  void release() {
    bytes.clear();
    bytes.shrink_to_fit();
  }
  // Keeps the leading bytes and zeroes only those added.
  void resize(std::int32_t n) { bytes.resize(std::size_t(n > 0 ? n : 0), 0); }
  void assign(const ByteBuffer& other) { bytes = other.bytes; }

  // Growing the block can move it, so fetch the pointer again afterwards.
  std::uint8_t* data() { return bytes.empty() ? nullptr : bytes.data(); }
  const std::uint8_t* data() const { return bytes.empty() ? nullptr : bytes.data(); }
  std::int32_t size() const { return std::int32_t(bytes.size()); }

 private:
  std::vector<std::uint8_t> bytes;
};
