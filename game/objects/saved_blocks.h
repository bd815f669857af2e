#pragma once
// Single values as blocks of their own in saved games (the effect's setting
// bytes, owner references, type prefixes, order codes): each a block of its
// width, little-endian. Reading fails on a block cut short.
#include <cstdint>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"

inline bool write_u8_block(File& file, std::uint8_t v) { return file.write(&v, 1); }

inline bool write_i16_block(File& file, std::int16_t v) {
  std::uint8_t b[2];
  byte_order::put_i16(b, v);
  return file.write(b, 2);
}

inline bool write_i32_block(File& file, std::int32_t v) {
  std::uint8_t b[4];
  byte_order::put_i32(b, v);
  return file.write(b, 4);
}

inline bool read_u8_block(File& file, std::uint8_t& v) { return file.read(&v, 1) && !file.ended_early(); }

inline bool read_i16_block(File& file, std::int16_t& v) {
  std::uint8_t b[2];
  if (!file.read(b, 2) || file.ended_early()) return false;
  v = byte_order::get_i16(b);
  return true;
}

inline bool read_i32_block(File& file, std::int32_t& v) {
  std::uint8_t b[4];
  if (!file.read(b, 4) || file.ended_early()) return false;
  v = byte_order::get_i32(b);
  return true;
}

// A block of no bytes: the image of a class that adds no saved fields.
inline bool write_empty_image(File& file) {
  const std::uint8_t none = 0;
  return file.write(&none, 0);
}
inline bool read_empty_image(File& file) {
  std::uint8_t none = 0;
  return file.read(&none, 0) && !file.ended_early();
}
