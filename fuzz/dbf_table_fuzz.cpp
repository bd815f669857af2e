// dBASE tables from arbitrary bytes: a header that does not fit is refused;
// every record of an accepted table lies inside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/dbf_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that any read past the table's bytes is caught.
  std::vector<std::uint8_t> block(data, data + size);
  DbfTable table;
  if (!table.open_memory(block.data(), block.size(), true)) return 0;
  volatile std::uint8_t sink = 0;
  const int length = table.record_data_length();
  for (int n = 0; n <= table.record_count() + 1; ++n) {
    const std::uint8_t* record = table.record(n);
    if (record != nullptr && length > 0) sink = sink + record[0] + record[length - 1];
  }
  for (int i = 0; i < table.field_count(); ++i) {
    char name[DBF_FIELD_NAME_SIZE + 1] = {};  // stored names need not be terminated
    std::memcpy(name, table.field_descriptor(i)->name, DBF_FIELD_NAME_SIZE);
    table.field_length(name);
  }
  return 0;
}
