#pragma once
// A dBASE III table read from a file or from a block in memory (an entry of
// a resource set), handing out the field data of record n; table classes cut
// their fields out of it by offset. Also writes new table files.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/dbf_format.h"
#include "engine/core/file.h"

class DbfTable : public File {
 public:
  DbfTable() = default;
  explicit DbfTable(const char* path, bool preload = true, bool read_descriptors = false);
  ~DbfTable() override;

  // A missing file is fatal (File); a header whose lengths and count do not
  // fit the file is fatal "Error Loading %s". False when not opened.
  bool open(std::string_view path, bool preload = true, bool read_descriptors = false);
  // Borrows the block (it must outlive the table); false, without a report,
  // when the header does not fit its size.
  bool open_memory(const void* block, std::size_t size, bool read_descriptors = false);
  void close();

  int record_count() const { return static_cast<int>(header_.record_count); }
  // Record n's field data (record length - 1 bytes); n <= 0 is the current
  // record; null outside 1 to the record count. The deletion flag is ignored.
  const std::uint8_t* record(int n);
  int record_data_length() const { return header_.record_length - 1; }
  const DbfHeader& header() const { return header_; }

  // Field look-ups by name, without regard to case.
  int field_type(const char* name) const;
  int field_offset(const char* name) const;
  int field_length(const char* name) const;
  int field_decimals(const char* name) const;
  int field_count() const { return descriptors_loaded_ ? static_cast<int>(fields_.size()) : -1; }
  const DbfFieldDescriptor* field_descriptor(int i) const;

  // Writers: they need loaded descriptors and the records in memory.
  bool write(std::string_view path);
  bool write_appending(const void* record_data, std::string_view path);
  // `records` holds count records at a stride of the record length, each
  // starting with its field data (the layout of the records block).
  bool write_records(const void* records, int count, std::string_view path);
  bool write_without_record(int n, std::string_view path);
  bool write_with_field(const DbfFieldDescriptor& field, std::string_view path);
  bool add_field(const char* name, char type, int length, std::string_view path);
  bool write_without_field(const char* name, std::string_view path);

 private:
  bool layout_fits(std::uint64_t size) const;
  void take_descriptors(const std::uint8_t* area, std::size_t bytes);
  bool read_from_file(bool preload, bool read_descriptors);
  int find_field(const char* name) const;
  bool can_write();
  // Writes the header, the descriptors and `count` records. Each record's
  // field data comes from record_at(i), less `cut_length` bytes at `cut_at`,
  // followed by `blanks` blanks.
  bool write_table(std::string_view path, const std::vector<DbfFieldDescriptor>& fields, std::uint32_t count,
                   const std::function<const std::uint8_t*(std::uint32_t)>& record_at, int cut_at = 0,
                   int cut_length = 0, int blanks = 0);
  const std::uint8_t* stored_record(std::uint32_t i) const {
    return records_ + i * std::size_t{header_.record_length};
  }

  DbfHeader header_;
  std::vector<std::uint8_t> record_buffer_;
  int current_record_ = 1;
  int buffered_record_ = -1;
  const std::uint8_t* records_ = nullptr;
  std::vector<std::uint8_t> owned_records_;
  bool in_memory_ = false;
  std::vector<DbfFieldDescriptor> fields_;
  bool descriptors_loaded_ = false;
};
