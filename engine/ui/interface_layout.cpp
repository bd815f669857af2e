/*
 * Reads a database table into an array of texture parts that are looked up by name. load drops the
 * old parts and opens the table by name; the table is checked against a fixed field list before
 * its records are copied. The parts hold their own text, so the table can be closed afterwards.
 */
#include "engine/ui/interface_layout.h"

#include "engine/core/dbf_table.h"
#include "engine/core/error_reporter.h"
#include "engine/core/resource_sets.h"
#include "engine/core/util.h"

namespace {

struct FieldShape {
  char type;
  int length;
};

// The lengths add up to 8 + 32 + 16 + 1 + 8 = 65, the record length. read_part uses their running
// sums as offsets, so both must change together.
constexpr FieldShape LAYOUT_FIELDS[] = {{'C', 8}, {'C', 32}, {'N', 4}, {'N', 4}, {'N', 4},
                                        {'N', 4}, {'N', 1},  {'N', 4}, {'N', 4}};
constexpr int LAYOUT_FIELD_COUNT = sizeof LAYOUT_FIELDS / sizeof LAYOUT_FIELDS[0];

std::int16_t number(const char* record, int offset, int width) {
  return static_cast<std::int16_t>(util.field_int(record + offset, width));
}

void read_part(LayoutPart& p, const char* r) {
  Util::field_text(p.name, r, InterfaceLayout::NAME_WIDTH);
  Util::field_text(p.texture_name, r + 8, InterfaceLayout::TEXTURE_NAME_WIDTH);
  p.src_x1 = number(r, 40, 4);
  p.src_y1 = number(r, 44, 4);
  p.src_x2 = number(r, 48, 4);
  p.src_y2 = number(r, 52, 4);
  p.rotation = number(r, 56, 1);
  p.width = number(r, 57, 4);
  p.height = number(r, 61, 4);
}

}  // namespace

// A longer record passes, but the number, order, types and lengths of the fields must match
// exactly.
bool is_layout_table(const DbfTable& table) {
  if (table.field_count() != LAYOUT_FIELD_COUNT) return false;
  if (table.record_data_length() < InterfaceLayout::RECORD_LENGTH) return false;
  for (int i = 0; i < LAYOUT_FIELD_COUNT; ++i) {
    const DbfFieldDescriptor* field = table.field_descriptor(i);
    if (!field || field->type != LAYOUT_FIELDS[i].type || field->field_length() != LAYOUT_FIELDS[i].length)
      return false;
  }
  return true;
}

InterfaceLayout& InterfaceLayout::load(const char* table_name) {
  if (loaded) free();
  read_table(table_name);
  loaded = 1;
  return *this;
}

void InterfaceLayout::read_table(const char* table_name) {
  DbfTable* table = resource_sets.table(table_name, true);
  if (!table || !read_table(*table)) error_reporter.fatal("Error Loading %s", table_name);
  if (table) table->close();
}

// Fills a local array and hands it over only when all records have been read, so a failed record
// leaves no parts. Record numbers start at 1 and the array at 0.
bool InterfaceLayout::read_table(DbfTable& table) {
  parts_.reset();
  part_count_ = 0;
  if (!is_layout_table(table)) return false;
  const std::int32_t count = table.record_count();
  auto parts = std::make_unique<LayoutPart[]>(static_cast<std::size_t>(count));
  for (std::int32_t n = 1; n <= count; ++n) {
    const char* r = reinterpret_cast<const char*>(table.record(n));
    if (!r) return false;
    read_part(parts[static_cast<std::size_t>(n - 1)], r);
  }
  parts_ = std::move(parts);
  part_count_ = count;
  return true;
}

// Since the count stays, lookups must test parts_ before trusting it.
void InterfaceLayout::free() {
  parts_.reset();
  loaded = 0;
}

const LayoutPart* InterfaceLayout::find_part(const char* name) const {
  if (!parts_ || !name) return nullptr;
  for (std::int32_t i = 0; i < part_count_; ++i)
    if (Util::equals_ignore_case(parts_[static_cast<std::size_t>(i)].name, name))
      return &parts_[static_cast<std::size_t>(i)];
  return nullptr;
}
