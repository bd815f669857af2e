/*
 * Copies the table header and the field descriptors between their 32-byte file form and the
 * structs, member by member at fixed offsets, so struct padding never matters. Callers must pass
 * 32 accessible bytes. The reserved bytes are carried along, so reading and writing back keeps
 * them.
 */
#include "engine/core/dbf_format.h"

#include <cstring>

#include "engine/core/byte_order.h"

using namespace byte_order;

void DbfHeader::read(const std::uint8_t* p) {
  version = p[0];
  std::memcpy(date, p + 1, 3);
  record_count = get_u32(p + 4);
  header_length = get_u16(p + 8);
  record_length = get_u16(p + 10);
  std::memcpy(reserved, p + 12, sizeof reserved);
}

void DbfHeader::write(std::uint8_t* p) const {
  p[0] = version;
  std::memcpy(p + 1, date, 3);
  put_u32(p + 4, record_count);
  put_u16(p + 8, header_length);
  put_u16(p + 10, record_length);
  std::memcpy(p + 12, reserved, sizeof reserved);
}

void DbfFieldDescriptor::read(const std::uint8_t* p) {
  std::memcpy(name, p, sizeof name);
  type = static_cast<char>(p[11]);
  position = get_u32(p + 12);
  length = p[16];
  decimals = p[17];
  std::memcpy(reserved, p + 18, sizeof reserved);
}

void DbfFieldDescriptor::write(std::uint8_t* p) const {
  std::memcpy(p, name, sizeof name);
  p[11] = static_cast<std::uint8_t>(type);
  put_u32(p + 12, position);
  p[16] = length;
  p[17] = decimals;
  std::memcpy(p + 18, reserved, sizeof reserved);
}

// The type must be set first, since it decides whether decimals holds the high byte. A 'C' length
// of 300 is stored as 44 and 1.
void DbfFieldDescriptor::set_field_length(int n) {
  length = static_cast<std::uint8_t>(n & 0xFF);
  if (type != 'N') decimals = static_cast<std::uint8_t>(n >> 8 & 0xFF);
}
