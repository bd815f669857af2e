/*
 * Finds a record's block through a position kept in a table field. Both ways of opening close
 * first, load the table, fix the field's offset with take_field and only then take the blocks; a
 * failed step closes everything.
 */
#include "engine/core/dbf_offset_file.h"

#include <cstring>

#include "engine/core/byte_order.h"

bool DbfOffsetFile::open(std::string_view path, std::string_view table_path, const char* field,
                         bool load_whole, bool use_shared) {
  close();
  if (!table_.open(table_path, true, true) || !take_field(field) ||
      !OffsetFile::open(path, load_whole, use_shared)) {
    close();
    return false;
  }
  return true;
}

bool DbfOffsetFile::open_memory(const void* table, std::size_t table_size, const char* field,
                                std::vector<std::uint8_t> blocks) {
  close();
  if (!table_.open_memory(table, table_size, true) || !take_field(field)) {
    close();
    return false;
  }
  OffsetFile::open_memory(std::move(blocks));
  return true;
}

// The four position bytes must lie inside the record data, or get_record would read past it.
bool DbfOffsetFile::take_field(const char* field) {
  field_offset_ = table_.field_offset(field);
  return field_offset_ >= 0 && table_.field_length(field) >= 4 &&
         std::int64_t{field_offset_} + 4 <= table_.record_data_length();
}

const std::uint8_t* DbfOffsetFile::get_record(int n, std::uint32_t* length) {
  // The lower bound matters because DbfTable::record takes 0 or less as the current record.
  if (field_offset_ < 0 || n < 1 || n > table_.record_count()) return nullptr;
  const std::uint8_t* record = table_.record(n);
  if (!record) return nullptr;
  const std::uint8_t* p = record + field_offset_;
  if (std::memcmp(p, "    ", 4) == 0) return nullptr;
  return get(byte_order::get_u32(p), length);
}

void DbfOffsetFile::close() {
  OffsetFile::close();
  table_.close();
  field_offset_ = -1;
}
