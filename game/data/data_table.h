#pragma once
// The pattern every game-data table object follows: a dBASE table of the open
// resource set is read once into an array of fixed-size records addressed
// from 1; each record keeps its own number; codes are found by a
// case-insensitive scan that gives 0 for none.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class DbfTable;

// The most records a table may hold by the width of its record count (an
// index of that width must still count past the last record).
enum class CountWidth : std::int32_t { bits8 = 126, bits16 = 32766, bits32 = 0x7FFFFFFE };

// Field readers over one raw record: positions and widths count from the
// first byte after the deletion flag.
class TableRecord {
 public:
  explicit TableRecord(const std::uint8_t* data) : data_(reinterpret_cast<const char*>(data)) {}

  // The field without trailing blanks, cut to the destination.
  void text(std::span<char> dest, int offset, int width) const;
  // The same, then converted from the tables' DOS code page for display.
  void shown_text(std::span<char> dest, int offset, int width) const;
  // A long optional text: empty (all blanks) gives an empty string.
  std::string long_text(int offset, int width) const;
  std::int32_t integer(int offset, int width) const;
  float number(int offset, int width) const;
  // One character: "Y" or "y" is set.
  bool flag(int offset) const;
  char character(int offset) const { return data_[offset]; }

 private:
  const char* data_;
};

// Checks that a table fits a loader: at most `max_count` records, each with
// at least `record_length` bytes of field data. An empty text when it does.
std::string table_fit_error(DbfTable& table, const char* name, int record_length, CountWidth width);

// Opens the named table of the selected resource set (a missing table is
// fatal there) and checks it fits; a table that does not fit is fatal too.
DbfTable& open_data_table(const char* name, int record_length, CountWidth width);

// Records addressed from 1; the array is rebuilt by every load.
template <typename Record>
class DataTable {
 public:
  int count() const { return static_cast<int>(records_.size()); }
  // Record i for i from 1 to count (callers hold valid numbers).
  Record& record(int i) { return records_[static_cast<std::size_t>(i - 1)]; }
  const Record& record(int i) const { return records_[static_cast<std::size_t>(i - 1)]; }
  std::span<Record> all() { return records_; }
  std::span<const Record> all() const { return records_; }
  // A zeroed record after the last (records a loader adds of its own).
  Record& append() { return records_.emplace_back(); }
  void clear() {
    records_.clear();
    records_.shrink_to_fit();
  }

  // Reads every record of a table that fits: read(TableRecord, Record&, number)
  // fills record `number`, which starts zeroed.
  template <typename Read>
  void load(DbfTable& table, Read read);

  // 1-based number of the first record whose code field equals `code`
  // without regard to case; 0 when none.
  template <std::size_t N>
  int find(const char (Record::*field)[N], const char* code) const {
    for (std::size_t i = 0; i < records_.size(); ++i)
      if (same_code(records_[i].*field, code)) return static_cast<int>(i + 1);
    return 0;
  }

 private:
  static bool same_code(const char* a, const char* b);
  std::vector<Record> records_;
};

bool table_codes_equal(const char* a, const char* b);
// Numbers read from script text, brought into range before conversion (a NaN reads 0).
std::int32_t script_int(double v);
float script_float(double v);
const std::uint8_t* table_record_data(DbfTable& table, int n);
int table_record_count(DbfTable& table);

template <typename Record>
bool DataTable<Record>::same_code(const char* a, const char* b) {
  return table_codes_equal(a, b);
}

template <typename Record>
template <typename Read>
void DataTable<Record>::load(DbfTable& table, Read read) {
  const int n = table_record_count(table);
  records_.assign(static_cast<std::size_t>(n), Record{});
  for (int i = 1; i <= n; ++i)
    read(TableRecord(table_record_data(table, i)), records_[static_cast<std::size_t>(i - 1)], i);
}
