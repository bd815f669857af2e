/*
 * Computes a checksum bit by bit, without a table; an empty block gives 0.
 */
#include "engine/render/crc8.h"

std::uint8_t crc8(const std::uint8_t* block, std::size_t length) {
  std::uint8_t crc = 0;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= block[i];
    // 0x4B is the generator without its x^8 term, which the shift pushes out of the byte.
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x80) ? static_cast<std::uint8_t>((crc << 1) ^ 0x4B) : crc << 1;
  }
  return crc;
}
