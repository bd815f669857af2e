// An INTERFAC layout table from arbitrary bytes: a table whose fields are not
// a layout's is refused; an accepted one gives parts whose names end within
// their fields, found by number and by name.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/dbf_table.h"
#include "engine/ui/interface_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that any read past the table's bytes is caught.
  std::vector<std::uint8_t> block(data, data + size);
  DbfTable table;
  if (!table.open_memory(block.data(), block.size(), true)) return 0;
  InterfaceLayout layout;
  if (!layout.read_table(table)) {
    if (layout.part_count() != 0 || layout.part(1) != nullptr) __builtin_trap();
    return 0;
  }
  if (layout.part(0) != nullptr || layout.part(layout.part_count() + 1) != nullptr) __builtin_trap();
  for (std::int32_t n = 1; n <= layout.part_count(); ++n) {
    const LayoutPart* part = layout.part(n);
    if (std::strlen(part->name) > 8 || std::strlen(part->texture_name) > 32) __builtin_trap();
    const LayoutPart* found = layout.find_part(part->name);
    if (found == nullptr || found > part) __builtin_trap();
  }
  return 0;
}
