/*
 * Turns rows of text values into the bytes of a dBASE table held in memory. The constructor checks
 * the field list once and adds up the record length. add_record then formats one row into a
 * fixed-length string, and build lays header, field descriptors, records and end mark one after
 * the other. build changes nothing in the writer, so it may be called again after more records are
 * added. Bad input is reported by throwing KitError.
 */
#include "tools/datakit/lib/dbf_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/datakit/lib/kit_error.h"

namespace datakit {

namespace {

// Gives -1 for a character that is no hex digit, which unescape_text uses as its test before it
// combines two digits.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string format_number(const DbfFieldSpec& field, const std::string& value) {
  // A blank value is not read as zero: the empty result is later padded to a field full of spaces.
  if (value.find_first_not_of(' ') == std::string::npos) return "";
  char* end = nullptr;
  const double number = std::strtod(value.c_str(), &end);
  while (*end == ' ') ++end;
  if (*end != 0 || !std::isfinite(number)) throw KitError("\"" + value + "\" is not a number");
  // Only fields without decimals refuse a fraction. With decimals the value is rounded, so 1.256
  // in a field of 2 decimals becomes 1.26.
  if (field.decimals == 0 && number != std::floor(number))
    throw KitError("\"" + value + "\" has decimals but field " + field.name + " has none");
  // A very large number may be cut here at 399 characters, but that is still wider than the 255 a
  // number field can have, so format_value rejects it.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", field.decimals, number);
  return text;
}

}  // namespace

std::string unescape_text(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The double backslash is tested first, so \\x41 gives the four characters \x41 and not a
    // backslash followed by "A".
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (value[i] == '\\' && i + 3 < value.size() && value[i + 1] == 'x' &&
               hex_digit(value[i + 2]) >= 0 && hex_digit(value[i + 3]) >= 0) {
      // \x41 gives 4 * 16 + 1 = 65, the letter "A". An escape with fewer than two hex digits after
      // the x stays as it was typed.
      out += static_cast<char>(hex_digit(value[i + 2]) * 16 + hex_digit(value[i + 3]));
      i += 3;
    } else {
      out += value[i];
    }
  }
  return out;
}

DbfWriter::DbfWriter(std::vector<DbfFieldSpec> fields) : fields_(std::move(fields)) {
  if (fields_.empty()) throw KitError("a table needs at least one field");
  if (fields_.size() > 255) throw KitError("a table has at most 255 fields");
  for (const DbfFieldSpec& f : fields_) {
    if (f.name.empty() || f.name.size() >= DBF_FIELD_NAME_SIZE)
      throw KitError("field name \"" + f.name + "\" must have 1 to 10 characters");
    const int max_width = f.type == 'N' ? 255 : 65535;
    if (f.width < 1 || f.width > max_width) throw KitError("field " + f.name + " has a bad width");
    if (f.decimals < 0 || (f.decimals > 0 && (f.type != 'N' || f.decimals >= f.width)))
      throw KitError("field " + f.name + " has bad decimals");
    // The sum starts from 1, the deletion flag's byte, so fields of 10 and 5 make a record of 16.
    record_length_ += f.width;
  }
  if (record_length_ > 65535) throw KitError("record longer than 65,535 bytes");
}

std::string DbfWriter::format_value(const DbfFieldSpec& field, const std::string& value) const {
  std::string text = field.type == 'N' ? format_number(field, value) : unescape_text(value);
  // The width is compared after escapes are read, so \x41 counts as one byte. The check also keeps
  // the unsigned subtraction below from wrapping.
  if (text.size() > static_cast<std::size_t>(field.width))
    throw KitError("\"" + value + "\" is wider than field " + field.name + " (" +
                   std::to_string(field.width) + ")");
  const std::string pad(static_cast<std::size_t>(field.width) - text.size(), ' ');
  return field.type == 'N' ? pad + text : text + pad;
}

void DbfWriter::add_record(const std::vector<std::string>& values, bool deleted) {
  if (values.size() != fields_.size())
    throw KitError("record has " + std::to_string(values.size()) + " values for " +
                   std::to_string(fields_.size()) + " fields");
  // The record is built apart and stored last, so a value that throws leaves the earlier records
  // as they were.
  std::string record(1, deleted ? '*' : ' ');
  for (std::size_t i = 0; i < fields_.size(); ++i) record += format_value(fields_[i], values[i]);
  records_.push_back(std::move(record));
}

std::vector<std::uint8_t> DbfWriter::build() const {
  const int header_length = dbf_header_length(static_cast<int>(fields_.size()));
  std::vector<std::uint8_t> out(static_cast<std::size_t>(header_length), 0);
  DbfHeader header;
  header.record_count = static_cast<std::uint32_t>(records_.size());
  header.header_length = static_cast<std::uint16_t>(header_length);
  header.record_length = static_cast<std::uint16_t>(record_length_);
  header.write(out.data());

  // Offset 0 of a record is the deletion flag, so fields of 10 and 5 bytes start at 1 and 11.
  std::uint32_t position = 1;
  std::uint8_t* at = out.data() + DBF_HEADER_SIZE;
  for (const DbfFieldSpec& f : fields_) {
    DbfFieldDescriptor d;
    std::memcpy(d.name, f.name.data(), f.name.size());
    d.type = f.type;
    d.position = position;
    d.set_field_length(f.width);
    if (f.type == 'N') d.decimals = static_cast<std::uint8_t>(f.decimals);
    d.write(at);
    at += DBF_DESCRIPTOR_SIZE;
    position += static_cast<std::uint32_t>(f.width);
  }
  *at = DBF_DESCRIPTORS_END;
  for (const std::string& r : records_) out.insert(out.end(), r.begin(), r.end());
  out.push_back(DBF_END_MARK);
  return out;
}

}  // namespace datakit
