#pragma once
// The readable source of a dBASE table: a CSV file whose header row names
// each field with its type and width ("NAME:C:20,PRICE:N:8.2").
#include <cstdint>
#include <string>
#include <vector>

#include "tools/datakit/lib/dbf_writer.h"

namespace datakit {

struct CsvTable {
  std::vector<DbfFieldSpec> fields;
  std::vector<std::vector<std::string>> rows;
};

// Comma-separated values; a value in double quotes may hold commas, line
// ends and doubled quotes. Blank lines and lines starting with '#' are skipped.
std::vector<std::vector<std::string>> parse_csv_rows(const std::string& text);
DbfFieldSpec parse_field_spec(const std::string& spec);
CsvTable parse_csv_table(const std::string& text);
std::vector<std::uint8_t> dbf_from_csv(const std::string& text);

}  // namespace datakit
