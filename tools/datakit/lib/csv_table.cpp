/*
 * Turns CSV text into the bytes of a dBASE table. A cursor moves once through the text and cuts it
 * into rows; the first row kept is read as field definitions, and the rest go to a DbfWriter as
 * records in their order. Errors are thrown as KitError, and the message gives the line,
 * definition or record concerned.
 */
#include "tools/datakit/lib/csv_table.h"

#include <cstdlib>

#include "tools/datakit/lib/kit_error.h"

namespace datakit {

namespace {

struct CsvParser {
  const std::string& text;
  std::size_t i = 0;
  int line = 1;

  bool at_end() const { return i >= text.size(); }
  bool at_line_end() const { return at_end() || text[i] == '\n' || text[i] == '\r'; }
  // Takes CR, LF or CR LF as a single line end.
  void skip_line_end() {
    if (!at_end() && text[i] == '\r') ++i;
    if (!at_end() && text[i] == '\n') ++i;
    ++line;
  }
  void skip_line() {
    while (!at_line_end()) ++i;
    skip_line_end();
  }

  // Starts on the opening quote and stops just past the closing one. Of two quotes in a row one is
  // kept and both are passed, so "a""b" gives a"b.
  std::string quoted_value() {
    const int start_line = line;
    std::string v;
    for (++i;; ++i) {
      if (at_end()) throw KitError("line " + std::to_string(start_line) + ": quote not closed");
      if (text[i] == '\n') ++line;
      if (text[i] != '"') {
        v += text[i];
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        v += '"';
        ++i;
      } else {
        ++i;
        return v;
      }
    }
  }

  std::vector<std::string> row() {
    std::vector<std::string> values;
    for (;;) {
      std::string v;
      if (!at_end() && text[i] == '"') {
        v = quoted_value();
        if (!at_line_end() && text[i] != ',')
          throw KitError("line " + std::to_string(line) + ": text after a closing quote");
      } else {
        while (!at_line_end() && text[i] != ',') v += text[i++];
      }
      // A trailing comma yields one more, empty value: "a," gives two, as the loop runs again
      // before it tests for the line end.
      values.push_back(std::move(v));
      if (at_line_end()) break;
      ++i;  // the comma
    }
    skip_line_end();
    return values;
  }
};

int parse_int(const std::string& s, const std::string& spec) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // Empty text needs its own test, because strtol would leave end on the terminator and return 0.
  if (s.empty() || *end != 0 || v < 0 || v > 65535) throw KitError("bad field definition \"" + spec + "\"");
  return static_cast<int>(v);
}

}  // namespace

std::vector<std::vector<std::string>> parse_csv_rows(const std::string& text) {
  CsvParser p{text};
  std::vector<std::vector<std::string>> rows;
  while (!p.at_end()) {
    if (p.at_line_end() || p.text[p.i] == '#') {
      p.skip_line();
      continue;
    }
    rows.push_back(p.row());
  }
  return rows;
}

DbfFieldSpec parse_field_spec(const std::string& spec) {
  const std::size_t a = spec.find(':');
  // Without a first colon b must stay npos, since a + 1 would wrap to 0.
  const std::size_t b = a == std::string::npos ? a : spec.find(':', a + 1);
  // Leaves room for exactly one type character: PRICE:N:8.2 has its colons at 5 and 7, then width
  // 8 and decimals 2.
  if (b == std::string::npos || b != a + 2)
    throw KitError("bad field definition \"" + spec + "\" (NAME:T:WIDTH)");
  DbfFieldSpec f;
  f.name = spec.substr(0, a);
  f.type = spec[a + 1];
  const std::string size = spec.substr(b + 1);
  const std::size_t dot = size.find('.');
  f.width = parse_int(size.substr(0, dot), spec);
  if (dot != std::string::npos) f.decimals = parse_int(size.substr(dot + 1), spec);
  return f;
}

CsvTable parse_csv_table(const std::string& text) {
  auto rows = parse_csv_rows(text);
  if (rows.empty()) throw KitError("a table source needs a header row");
  CsvTable table;
  for (const std::string& spec : rows.front()) table.fields.push_back(parse_field_spec(spec));
  table.rows.assign(rows.begin() + 1, rows.end());
  return table;
}

std::vector<std::uint8_t> dbf_from_csv(const std::string& text) {
  CsvTable table = parse_csv_table(text);
  DbfWriter writer(table.fields);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    try {
      writer.add_record(table.rows[r]);
    } catch (const KitError& e) {
      // Counts data rows from 1, leaving out the header, blank lines and comments, so it is not a
      // line number.
      throw KitError("record " + std::to_string(r + 1) + ": " + e.what());
    }
  }
  return writer.build();
}

}  // namespace datakit
