#include "engine/ui/interface_layout.h"

#include "engine/core/dbf_table.h"
#include "engine/core/error_reporter.h"
#include "engine/core/resource_sets.h"
#include "engine/core/util.h"

InterfaceLayout& InterfaceLayout::load(const char* table_name) {
  if (loaded) free();
  DbfTable* table = resource_sets.table(table_name);
  if (!table || !read_table(*table)) error_reporter.fatal("Error Loading %s", table_name);
  loaded = 1;
  return *this;
}

bool InterfaceLayout::read_table(DbfTable& table) {
  parts_.clear();
  if (table.record_count() > 0 && table.record_data_length() < RECORD_LENGTH) return false;
  parts_.assign(static_cast<std::size_t>(table.record_count()), LayoutPart{});
  for (std::int32_t n = 1; n <= table.record_count(); ++n) {
    const char* r = reinterpret_cast<const char*>(table.record(n));
    if (!r) {
      parts_.clear();
      return false;
    }
    LayoutPart& p = parts_[static_cast<std::size_t>(n - 1)];
    Util::field_text(p.name, r, 8);
    Util::field_text(p.texture_name, r + 8, 32);
    const auto number = [r](int offset, int width) {
      return static_cast<std::int16_t>(util.field_int(r + offset, width));
    };
    p.src_x1 = number(40, 4);
    p.src_y1 = number(44, 4);
    p.src_x2 = number(48, 4);
    p.src_y2 = number(52, 4);
    p.rotation = number(56, 1);
    p.width = number(57, 4);
    p.height = number(61, 4);
  }
  return true;
}

void InterfaceLayout::free() {
  parts_.clear();
  parts_.shrink_to_fit();
  loaded = 0;
}

const LayoutPart* InterfaceLayout::find_part(const char* name) const {
  for (const LayoutPart& p : parts_)
    if (Util::equals_ignore_case(p.name, name)) return &p;
  return nullptr;
}
