#pragma once
// Builds a dBASE III table image from field definitions and text values.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dbf_format.h"

namespace datakit {

struct DbfFieldSpec {
  std::string name;  // at most 10 characters
  char type = 'C';   // 'N' numbers right-aligned, every other type left-aligned text
  int width = 0;
  int decimals = 0;  // 'N' only
};

class DbfWriter {
 public:
  // Checks names, widths and the record length (at most 65,535 bytes).
  explicit DbfWriter(std::vector<DbfFieldSpec> fields);

  // One value per field: text is blank-padded, numbers are formatted with the
  // field's decimals; a value too wide for its field is an error, never cut.
  void add_record(const std::vector<std::string>& values, bool deleted = false);
  std::size_t record_count() const { return records_.size(); }
  int record_length() const { return record_length_; }
  std::vector<std::uint8_t> build() const;

 private:
  std::string format_value(const DbfFieldSpec& field, const std::string& value) const;

  std::vector<DbfFieldSpec> fields_;
  int record_length_ = 1;
  std::vector<std::string> records_;  // whole records, deletion flag first
};

// Reads the escapes of a text value: \xHH is one byte, \\ one backslash;
// any other backslash stands for itself.
std::string unescape_text(const std::string& value);

}  // namespace datakit
