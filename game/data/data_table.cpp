/*
 * Turns the fixed-width fields of raw dBASE rows into C++ values and refuses tables that do not
 * suit their loader. A loader first calls open_data_table, which looks up the table and checks its
 * record count and field length, then passes it to DataTable::load, which wraps each row in a
 * TableRecord.
 */
#include "game/data/data_table.h"

#include <strings.h>

#include <algorithm>
#include <limits>

#include "engine/core/dbf_table.h"
#include "engine/core/error_reporter.h"
#include "engine/core/oem_text.h"
#include "engine/core/resource_sets.h"
#include "engine/core/util.h"

void TableRecord::text(std::span<char> dest, int offset, int width) const {
  Util::field_text(dest, data_ + offset, width);
}

void TableRecord::shown_text(std::span<char> dest, int offset, int width) const {
  text(dest, offset, width);
  oem_to_ansi(dest.data(), dest.size());
}

std::string TableRecord::long_text(int offset, int width) const {
  std::string s(util.field_copy(data_ + offset, width));
  oem_to_ansi(s.data(), s.size());
  return s;
}

std::int32_t TableRecord::integer(int offset, int width) const {
  return util.field_int(data_ + offset, width);
}
float TableRecord::number(int offset, int width) const { return util.field_float(data_ + offset, width); }
bool TableRecord::flag(int offset) const { return data_[offset] == 'Y' || data_[offset] == 'y'; }

std::string table_fit_error(DbfTable& table, const char* name, int record_length, CountWidth width) {
  const int count = table.record_count();
  // The enum's value is itself the limit: bits8 lets 126 records through and refuses 127.
  const int most = static_cast<int>(width);
  if (count < 0 || count > most)
    return std::string(name) + " has " + std::to_string(count) + " records, at most " + std::to_string(most) +
           " fit";
  // An empty table passes whatever its field length, because no row of it will be read.
  if (count > 0 && table.record_data_length() < record_length)
    return std::string(name) + " records have " + std::to_string(table.record_data_length()) +
           " bytes of fields, " + std::to_string(record_length) + " are read";
  return {};
}

DbfTable& open_data_table(const char* name, int record_length, CountWidth width) {
  DbfTable* table = resource_sets.table(name);
  if (!table) error_reporter.fatal("Error Loading %s", name);
  if (const std::string error = table_fit_error(*table, name, record_length, width); !error.empty())
    error_reporter.fatal("Error Loading %s: %s", name, error.c_str());
  return *table;
}

bool table_codes_equal(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

std::int32_t script_int(double v) {
  // NaN is the one value unequal to itself. It has to be caught first, because clamp would let it
  // through and its conversion to an integer is undefined.
  if (!(v == v)) return 0;
  return static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

float script_float(double v) {
  if (!(v == v)) return 0;
  const double most = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(v, -most, most));
}

// The header only declares DbfTable, so its templates reach the table through these two functions.
const std::uint8_t* table_record_data(DbfTable& table, int n) { return table.record(n); }
int table_record_count(DbfTable& table) { return table.record_count(); }
