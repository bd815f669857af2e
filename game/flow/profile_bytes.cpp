/*
 * Turns numbers into little-endian bytes appended to a vector, and reads them back through take(),
 * the one place that checks lengths and moves the position.
 */
#include "game/flow/profile_bytes.h"

#include <cstring>

#include "engine/core/byte_order.h"

using namespace byte_order;

void ProfileWriter::i16(std::int16_t v) {
  std::uint8_t b[2];
  put_i16(b, v);
  bytes(b, 2);
}

void ProfileWriter::u32(std::uint32_t v) {
  std::uint8_t b[4];
  put_u32(b, v);
  bytes(b, 4);
}

void ProfileWriter::f32(float v) {
  std::uint8_t b[4];
  put_f32(b, v);
  bytes(b, 4);
}

void ProfileWriter::bytes(const void* data, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), p, p + n);
}

// Comparing n with remaining() avoids a sum that could overflow. A failed take leaves the position
// alone but bars later ones: with 3 bytes left, u32() fails and a following u8() gives 0 too.
const std::uint8_t* ProfileReader::take(std::size_t n) {
  if (!ok_ || n > remaining()) {
    ok_ = false;
    return nullptr;
  }
  const std::uint8_t* p = data_.data() + at_;
  at_ += n;
  return p;
}

std::uint8_t ProfileReader::u8() {
  const std::uint8_t* p = take(1);
  return p ? p[0] : 0;
}

std::int16_t ProfileReader::i16() {
  const std::uint8_t* p = take(2);
  return p ? get_i16(p) : 0;
}

std::uint32_t ProfileReader::u32() {
  const std::uint8_t* p = take(4);
  return p ? get_u32(p) : 0;
}

float ProfileReader::f32() {
  const std::uint8_t* p = take(4);
  return p ? get_f32(p) : 0.0f;
}

bool ProfileReader::bytes(void* buffer, std::size_t n) {
  const std::uint8_t* p = take(n);
  if (p)
    std::memcpy(buffer, p, n);
  else
    std::memset(buffer, 0, n);
  return p != nullptr;
}
