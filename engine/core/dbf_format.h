#pragma once
// Byte layout of a dBASE III table: a 32-byte header, 32-byte field
// descriptors ended by 0x0D, then fixed-length records and the end mark.
#include <cstdint>

inline constexpr int DBF_HEADER_SIZE = 32;
inline constexpr int DBF_DESCRIPTOR_SIZE = 32;
inline constexpr std::uint8_t DBF_DESCRIPTORS_END = 0x0D;
inline constexpr std::uint8_t DBF_END_MARK = 0x1A;
inline constexpr std::uint8_t DBF_VERSION = 0x03;
inline constexpr int DBF_FIELD_NAME_SIZE = 11;

struct DbfHeader {
  std::uint8_t version = DBF_VERSION;
  std::uint8_t date[3] = {};
  std::uint32_t record_count = 0;
  std::uint16_t header_length = 0;  // 32 + 32 per field + 1
  std::uint16_t record_length = 0;  // deletion flag included
  std::uint8_t reserved[20] = {};

  void read(const std::uint8_t* p);
  void write(std::uint8_t* p) const;
};

struct DbfFieldDescriptor {
  char name[DBF_FIELD_NAME_SIZE] = {};  // zero-padded, not always terminated
  char type = 'C';
  std::uint32_t position = 0;  // the deletion flag is position 0
  std::uint8_t length = 0;
  std::uint8_t decimals = 0;
  std::uint8_t reserved[14] = {};

  void read(const std::uint8_t* p);
  void write(std::uint8_t* p) const;
  // 'N' fields have a one-byte length; the others use bytes 16 and 17 together.
  int field_length() const { return type == 'N' ? length : length | decimals << 8; }
  void set_field_length(int n);
};

// Header length of a table with this many fields.
inline constexpr int dbf_header_length(int fields) {
  return DBF_HEADER_SIZE + DBF_DESCRIPTOR_SIZE * fields + 1;
}
