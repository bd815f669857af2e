#pragma once
// Blocks of an OffsetFile found through a dBASE table: record n keeps the
// position of its block as four raw little-endian bytes in one field, and
// four spaces there mean the record has no block.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/dbf_table.h"
#include "engine/core/offset_file.h"

class DbfOffsetFile : public OffsetFile {
 public:
  // Opens the blocks file as OffsetFile::open does and the table straight
  // from its file (a missing file is fatal). False when the table has no
  // field of that name at least four bytes long.
  bool open(std::string_view path, std::string_view table_path, const char* field, bool load_whole,
            bool use_shared = false);
  // The same from memory: the table block is borrowed (it must outlive the
  // reader), the blocks are taken as a file loaded whole.
  bool open_memory(const void* table, std::size_t table_size, const char* field,
                   std::vector<std::uint8_t> blocks);
  // Record n's block (past its length); null outside 1 to the record count,
  // for a record without a block, or when the block does not lie in the file.
  const std::uint8_t* get_record(int n, std::uint32_t* length = nullptr);
  int record_count() const { return table_.record_count(); }
  void close();

 private:
  bool take_field(const char* field);

  DbfTable table_;
  int field_offset_ = -1;
};
