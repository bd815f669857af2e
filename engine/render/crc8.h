#pragma once
// CRC-8 over generator x^8 + x^6 + x^3 + x + 1, initial 0, most significant
// bit first, no final inversion.
#include <cstddef>
#include <cstdint>

std::uint8_t crc8(const std::uint8_t* block, std::size_t length);
