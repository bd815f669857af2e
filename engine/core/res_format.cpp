/*
 * Converts an archive's entry count and directory rows between stored bytes and memory, taking
 * field widths from the format so that both archive kinds share the code.
 */
#include "engine/core/res_format.h"

#include <cstring>

#include "engine/core/byte_order.h"

using namespace byte_order;

void ResDirectoryRow::read(const ResArchiveFormat& format, const std::uint8_t* p) {
  // Clearing the whole name supplies the terminator: of a 9-byte field only 8 bytes are copied.
  std::memset(name, 0, sizeof name);
  std::memcpy(name, p, static_cast<std::size_t>(format.name_bytes - 1));
  offset = get_u32(p + format.name_bytes);
}

void ResDirectoryRow::write(const ResArchiveFormat& format, std::uint8_t* p) const {
  std::memset(p, 0, static_cast<std::size_t>(format.name_bytes));
  std::memcpy(p, name, strnlen(name, static_cast<std::size_t>(format.name_bytes - 1)));
  put_u32(p + format.name_bytes, offset);
}

// The signed 64-bit result fits a full u32 and a negative short count: stored 0xFFFF gives -1.
std::int64_t read_archive_count(const ResArchiveFormat& format, const std::uint8_t* p) {
  if (format.count_bytes == 2) return static_cast<std::int16_t>(get_u16(p));
  return get_u32(p);
}

void write_archive_count(const ResArchiveFormat& format, std::uint8_t* p, std::uint32_t count) {
  if (format.count_bytes == 2)
    put_u16(p, static_cast<std::uint16_t>(count));
  else
    put_u32(p, count);
}
