#pragma once
// The byte stream of the career profile file SAVE\CURRENT.PRF: little-endian
// fields written one after another, and a reader that checks every length
// against what is left, turning short or bad data into a false answer.
#include <cstdint>
#include <span>
#include <vector>

class ProfileWriter {
 public:
  void u8(std::uint8_t v) { out.push_back(v); }
  void i16(std::int16_t v);
  void u16(std::uint16_t v) { i16(static_cast<std::int16_t>(v)); }
  void u32(std::uint32_t v);
  void f32(float v);
  void bytes(const void* data, std::size_t n);

  std::vector<std::uint8_t> out;
};

class ProfileReader {
 public:
  explicit ProfileReader(std::span<const std::uint8_t> data) : data_(data) {}

  // Each read gives 0 (or zeroed bytes) once the data has run out, and the
  // reader stays failed.
  std::uint8_t u8();
  std::int16_t i16();
  std::uint16_t u16() { return static_cast<std::uint16_t>(i16()); }
  std::uint32_t u32();
  float f32();
  bool bytes(void* buffer, std::size_t n);
  // True while every read so far had its bytes.
  bool ok() const { return ok_; }
  std::size_t remaining() const { return data_.size() - at_; }

 private:
  const std::uint8_t* take(std::size_t n);

  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
  bool ok_ = true;
};
