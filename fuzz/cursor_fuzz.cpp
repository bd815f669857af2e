// The cursor table and pictures from arbitrary bytes: u16 n, n bytes of
// CURSOR.RES, the rest I_CURSOR.RES. Every accepted picture is drawn.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/app/cursor.h"
#include "engine/core/dbf_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::size_t n = std::size_t{data[0]} | std::size_t{data[1]} << 8;
  if (n > size - 2) return 0;
  std::vector<std::uint8_t> table_bytes(data + 2, data + 2 + n);
  DbfTable table;
  if (!table.open_memory(table_bytes.data(), table_bytes.size())) return 0;

  Cursor cursor;
  cursor.picture_file.open_memory({data + 2 + n, data + size});
  std::vector<CursorPicture> entries;
  std::string error;
  if (!read_cursor_table(
          table.record_count(), table.record_data_length(), [&table](int i) { return table.record(i); },
          cursor.picture_file, entries, error))
    return 0;
  static const std::uint8_t palette[PALETTE_BYTES] = {};
  cursor.load_tables(palette, std::move(entries));
  for (int i = 0; i <= cursor.picture_count + 1; ++i) cursor.select(i);
  return 0;
}
