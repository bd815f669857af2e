/*
 * Reads a dBASE table whole into memory, from a borrowed block, or record by record from its open
 * file, and writes changed copies of it. Both ways of opening check the header with layout_fits
 * before record() can hand out pointers, which start past the deletion flag. The write methods
 * need loaded descriptors and records in memory; each gives write_table a callback that supplies
 * the records, and leaves this table itself unchanged.
 */
#include "engine/core/dbf_table.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/error_reporter.h"

namespace {

// The header length is a 16-bit value, which leaves room for 2046 descriptors.
constexpr int MAX_FIELDS = (65535 - DBF_HEADER_SIZE - 1) / DBF_DESCRIPTOR_SIZE;

// A name may fill all 11 bytes without a terminator. Lengths are compared as well, since a prefix
// would otherwise match.
bool same_name(const DbfFieldDescriptor& f, const char* name) {
  const std::size_t n = strnlen(f.name, DBF_FIELD_NAME_SIZE);
  return std::strlen(name) == n && strncasecmp(f.name, name, n) == 0;
}

}  // namespace

DbfTable::DbfTable(const char* path, bool preload, bool read_descriptors) {
  if (path != nullptr) open(path, preload, read_descriptors);
}

DbfTable::~DbfTable() { close(); }

// The header's lengths and count must describe records that lie inside the
// table's bytes before any record is handed out.
bool DbfTable::layout_fits(std::uint64_t size) const {
  // Multiplied in 64 bits, because a 32-bit count times a 16-bit length can exceed 32 bits.
  const std::uint64_t records = std::uint64_t{header_.record_count} * header_.record_length;
  return size >= DBF_HEADER_SIZE && size <= UINT32_MAX && header_.header_length >= DBF_HEADER_SIZE &&
         header_.record_length >= 1 && header_.header_length + records <= size;
}

// Ends at the end byte or when less than a whole descriptor is left. The flag is set even when no
// field was found, so that field_type can tell unread descriptors from an unknown name.
void DbfTable::take_descriptors(const std::uint8_t* area, std::size_t bytes) {
  fields_.clear();
  for (std::size_t at = 0; at + DBF_DESCRIPTOR_SIZE <= bytes && area[at] != DBF_DESCRIPTORS_END;
       at += DBF_DESCRIPTOR_SIZE) {
    fields_.emplace_back();
    fields_.back().read(area + at);
  }
  descriptors_loaded_ = true;
}

bool DbfTable::read_from_file(bool preload, bool read_descriptors) {
  const std::int64_t size = File::size();
  std::uint8_t head[DBF_HEADER_SIZE];
  if (size < DBF_HEADER_SIZE || !read(head, DBF_HEADER_SIZE) || ended_early()) return false;
  header_.read(head);
  if (!layout_fits(static_cast<std::uint64_t>(size))) return false;
  if (read_descriptors) {
    std::vector<std::uint8_t> area(header_.header_length - std::size_t{DBF_HEADER_SIZE});
    if (!read(area.data(), static_cast<std::uint32_t>(area.size())) || ended_early()) return false;
    take_descriptors(area.data(), area.size());
  }
  // Cannot overflow: layout_fits has bounded the product by a size that fits 32 bits.
  const std::uint32_t bytes = header_.record_count * std::uint32_t{header_.record_length};
  // Without preloading the file stays open and record() fills this one-record buffer on demand.
  if (!preload) {
    record_buffer_.assign(header_.record_length, 0);
    return true;
  }
  // The last record's slice ends on the end mark, which may be missing.
  owned_records_.assign(bytes + std::size_t{1}, 0);
  // Leaves out the first deletion flag and allows for a missing end mark. With a header of 65
  // bytes and two records of 10, a file of 85 bytes has 19 to read and one of 86 has 20; the rest
  // stays zero.
  const std::int64_t present = std::min<std::int64_t>(bytes, size - header_.header_length - 1);
  seek(header_.header_length + 1, 0);
  if (present > 0 && !read(owned_records_.data(), static_cast<std::uint32_t>(present))) return false;
  records_ = owned_records_.data();
  in_memory_ = true;
  File::close();
  return true;
}

bool DbfTable::open(std::string_view path, bool preload, bool read_descriptors) {
  close();
  if (!open_read(path, true, false)) return false;
  if (!read_from_file(preload, read_descriptors)) {
    // The view need not be zero-terminated, as %s requires.
    const std::string name(path);
    close();
    error_reporter.fatal("Error Loading %s", name.c_str());
    return false;
  }
  return true;
}

// Only the header and descriptors are copied; the records stay in the caller's block, which must
// outlive their use.
bool DbfTable::open_memory(const void* block, std::size_t size, bool read_descriptors) {
  close();
  const auto* bytes = static_cast<const std::uint8_t*>(block);
  if (bytes == nullptr || size < DBF_HEADER_SIZE) return false;
  header_.read(bytes);
  if (!layout_fits(size)) {
    // A refused block leaves the table as close() left it.
    header_ = DbfHeader{};
    return false;
  }
  if (read_descriptors)
    take_descriptors(bytes + DBF_HEADER_SIZE, header_.header_length - std::size_t{DBF_HEADER_SIZE});
  // Steps over the first deletion flag. An empty table may end right after its header, so there
  // the pointer does not move.
  records_ = bytes + header_.header_length + (header_.record_count > 0 ? 1 : 0);
  in_memory_ = true;
  return true;
}

void DbfTable::close() {
  // A preloaded table has already closed its file.
  if (is_open()) File::close();
  header_ = DbfHeader{};
  record_buffer_.clear();
  owned_records_.clear();
  records_ = nullptr;
  in_memory_ = false;
  fields_.clear();
  descriptors_loaded_ = false;
  current_record_ = 1;
  buffered_record_ = -1;
}

// Zero or less means the current record. In file mode the result points into the shared buffer and
// holds only until another record is read.
const std::uint8_t* DbfTable::record(int n) {
  if (n <= 0) n = current_record_;
  if (n < 1 || n > record_count()) return nullptr;
  if (in_memory_) return stored_record(static_cast<std::uint32_t>(n - 1));
  if (!is_open()) return nullptr;
  if (n == buffered_record_) return record_buffer_.data();
  // Forgotten before the read, so that a failed one cannot leave a half-filled buffer passing for
  // the old record.
  buffered_record_ = -1;
  // Record 3 with a header of 65 and a length of 10 starts at 65 + 20 + 1 = 86.
  seek(header_.header_length + std::int64_t{n - 1} * header_.record_length + 1, 0);
  if (!read(record_buffer_.data(), header_.record_length)) return nullptr;
  buffered_record_ = n;
  return record_buffer_.data();
}

// The first match wins; a null name or unread descriptors give -1.
int DbfTable::find_field(const char* name) const {
  for (std::size_t i = 0; name != nullptr && i < fields_.size(); ++i)
    if (same_name(fields_[i], name)) return static_cast<int>(i);
  return -1;
}

// 0xFF means the descriptors were not read, 0 that no field has this name.
int DbfTable::field_type(const char* name) const {
  if (!descriptors_loaded_) return 0xFF;
  const int i = find_field(name);
  return i < 0 ? 0 : static_cast<unsigned char>(fields_[static_cast<std::size_t>(i)].type);
}

int DbfTable::field_offset(const char* name) const {
  const int i = find_field(name);
  if (i < 0) return -1;
  // A damaged descriptor's position can be 0 or past the int range: no usable offset.
  const std::int64_t position = fields_[static_cast<std::size_t>(i)].position;
  // Positions count the deletion flag as 0, but record pointers start after it, so position 1 is
  // offset 0.
  return position < 1 || position > std::numeric_limits<int>::max() ? -1 : static_cast<int>(position - 1);
}

int DbfTable::field_length(const char* name) const {
  const int i = find_field(name);
  return i < 0 ? -1 : fields_[static_cast<std::size_t>(i)].field_length();
}

int DbfTable::field_decimals(const char* name) const {
  const int i = find_field(name);
  // For other types this byte is the high half of the length.
  if (i < 0 || fields_[static_cast<std::size_t>(i)].type != 'N') return -1;
  return fields_[static_cast<std::size_t>(i)].decimals;
}

const DbfFieldDescriptor* DbfTable::field_descriptor(int i) const {
  return i >= 0 && i < static_cast<int>(fields_.size()) ? &fields_[static_cast<std::size_t>(i)] : nullptr;
}

bool DbfTable::can_write() {
  if (descriptors_loaded_ && !fields_.empty() && in_memory_) return true;
  error_reporter.fatal("Cannot write DataBase");
  return false;
}

// Writes the header, descriptors, records and end mark. Each record loses cut_length bytes at
// cut_at and gains blanks spaces at its end: 19 data bytes with 5 cut give a record length of 1 +
// 19 - 5 = 15. record_at gets a zero-based index and returns data without the deletion flag.
bool DbfTable::write_table(std::string_view path, const std::vector<DbfFieldDescriptor>& fields,
                           std::uint32_t count,
                           const std::function<const std::uint8_t*(std::uint32_t)>& record_at, int cut_at,
                           int cut_length, int blanks) {
  const int data_length = record_data_length();
  const int out_length = 1 + data_length - cut_length + blanks;
  // Both lengths must fit the header's 16-bit fields.
  if (fields.size() > MAX_FIELDS || out_length > 65535) {
    error_reporter.fatal("Cannot write DataBase");
    return false;
  }
  DbfHeader head = header_;
  head.record_count = count;
  head.header_length = static_cast<std::uint16_t>(dbf_header_length(static_cast<int>(fields.size())));
  head.record_length = static_cast<std::uint16_t>(out_length);

  File out;
  // The table being written may be the one this table was read from.
  if (!out.create_replacing(path, true, false, FileUse::game)) return false;
  std::uint8_t block[DBF_HEADER_SIZE];
  head.write(block);
  bool ok = out.write(block, DBF_HEADER_SIZE);
  for (std::size_t i = 0; ok && i < fields.size(); ++i) {
    fields[i].write(block);
    ok = out.write(block, DBF_DESCRIPTOR_SIZE);
  }
  ok = ok && out.write(&DBF_DESCRIPTORS_END, 1);
  // Filled once: byte 0 stays a space, marking each record as not deleted, and the added blanks at
  // the end are never overwritten.
  std::vector<std::uint8_t> rec(static_cast<std::size_t>(out_length), ' ');
  for (std::uint32_t i = 0; ok && i < count; ++i) {
    const std::uint8_t* src = record_at(i);
    // The two copies close the gap. With 10 data bytes, cut_at 4 and cut_length 3, bytes 0 to 3
    // and then 7 to 9 are taken.
    std::memcpy(rec.data() + 1, src, static_cast<std::size_t>(cut_at));
    std::memcpy(rec.data() + 1 + cut_at, src + cut_at + cut_length,
                static_cast<std::size_t>(data_length - cut_at - cut_length));
    ok = out.write(rec.data(), static_cast<std::uint32_t>(rec.size()));
  }
  // Commit is reached only when each write before it succeeded.
  return ok && out.write(&DBF_END_MARK, 1) && out.commit();
}

bool DbfTable::write(std::string_view path) {
  if (!can_write()) return false;
  return write_table(path, fields_, header_.record_count,
                     [this](std::uint32_t i) { return stored_record(i); });
}

// The index one past the stored records selects the new one, whose data must start without a
// deletion flag.
bool DbfTable::write_appending(const void* record_data, std::string_view path) {
  if (!can_write()) return false;
  const std::uint32_t count = header_.record_count;
  return write_table(path, fields_, count + 1, [&](std::uint32_t i) {
    return i < count ? stored_record(i) : static_cast<const std::uint8_t*>(record_data);
  });
}

// The caller's records lie a full record length apart, each starting with its data. A count of 0
// writes an empty table.
bool DbfTable::write_records(const void* records, int count, std::string_view path) {
  if (!can_write() || count < 0) return false;
  const auto* base = static_cast<const std::uint8_t*>(records);
  return write_table(path, fields_, static_cast<std::uint32_t>(count),
                     [&](std::uint32_t i) { return base + i * std::size_t{header_.record_length}; });
}

bool DbfTable::write_without_record(int n, std::string_view path) {
  if (n < 1 || n > record_count()) return false;
  if (!can_write()) return false;
  const auto skipped = static_cast<std::uint32_t>(n - 1);
  // Indexes from the removed record on are shifted by one: without record 2, the output takes
  // stored indexes 0, 2, 3.
  return write_table(path, fields_, header_.record_count - 1,
                     [&](std::uint32_t i) { return stored_record(i < skipped ? i : i + 1); });
}

// The new field is last in each record and filled with spaces.
bool DbfTable::write_with_field(const DbfFieldDescriptor& field, std::string_view path) {
  if (!can_write()) return false;
  std::vector<DbfFieldDescriptor> fields = fields_;
  fields.push_back(field);
  return write_table(
      path, fields, header_.record_count, [this](std::uint32_t i) { return stored_record(i); }, 0, 0,
      field.field_length());
}

bool DbfTable::add_field(const char* name, char type, int length, std::string_view path) {
  DbfFieldDescriptor field;
  // Pads with zeros; a name of 11 or more characters is left unterminated, as the format allows.
  std::strncpy(field.name, name, DBF_FIELD_NAME_SIZE);
  field.type = type;
  // The old record length is the first free position, as the flag takes position 0.
  field.position = header_.record_length;
  field.set_field_length(length);
  return write_with_field(field, path);
}

// The fields behind the removed one move down by its length, so that their
// positions still point at their data.
bool DbfTable::write_without_field(const char* name, std::string_view path) {
  const int index = find_field(name);
  if (index < 0) return false;
  const DbfFieldDescriptor removed = fields_[static_cast<std::size_t>(index)];
  const int cut_at = field_offset(name);
  const int cut_length = removed.field_length();
  // Keeps the size of the second copy in write_table from going negative.
  if (cut_at < 0 || cut_at + cut_length > record_data_length()) return false;
  if (!can_write()) return false;
  std::vector<DbfFieldDescriptor> fields;
  for (const DbfFieldDescriptor& f : fields_) {
    // Compared by address, so another field with the same name is kept.
    if (&f == &fields_[static_cast<std::size_t>(index)]) continue;
    fields.push_back(f);
    // With a field of 3 bytes removed at position 5, the one at 8 moves to 5.
    if (f.position > removed.position) fields.back().position -= static_cast<std::uint32_t>(cut_length);
  }
  return write_table(
      path, fields, header_.record_count, [this](std::uint32_t i) { return stored_record(i); }, cut_at,
      cut_length, 0);
}
