// Blocks found through a dBASE table, from arbitrary bytes: u16 n, n bytes
// of the table (positions in its field POS), the rest the blocks file. Every
// record's block is read whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/dbf_offset_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t n = std::size_t{data[0]} | std::size_t{data[1]} << 8;
  if (n > size - 2) return 0;
  const std::vector<std::uint8_t> table(data + 2, data + 2 + n);
  DbfOffsetFile file;
  if (!file.open_memory(table.data(), table.size(), "POS", {data + 2 + n, data + size})) return 0;
  volatile std::uint32_t sum = 0;
  for (int i = 0; i <= file.record_count() + 1; ++i) {
    std::uint32_t length = 0;
    if (const std::uint8_t* p = file.get_record(i, &length))
      for (std::uint32_t j = 0; j < length; ++j) sum = sum + p[j];
  }
  return 0;
}
