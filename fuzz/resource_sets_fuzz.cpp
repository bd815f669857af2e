// The resource-set catalogue from an arbitrary RESOURCE\*.SET: a set without a
// readable HEADER or a plain id stays out of the catalogue; a catalogued set
// opens and hands out its HEADER table.
// (A directory that does not fit the file is a fatal report, so only sets
// whose directory fits are handed to the catalogue.)
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/resource_sets.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A set whose directory does not fit its file ends the game by design.
  ShortResFile check;
  if (!check.open_memory(data, size)) return 0;
  fuzz::put_file("RESOURCE/FUZZ.SET", data, size);
  ResourceSets sets;
  sets.load();
  if (sets.count() > 1) __builtin_trap();
  for (int i = 1; i <= sets.count(); ++i) {
    const ResourceSetRow* row = sets.row(i);
    if (!is_plain_set_id(row->id) || sets.find_set(row->id) != i) __builtin_trap();
    if (!sets.select(i)) continue;
    DbfTable* header = sets.table("HEADER");
    if (header->record_count() < 1) __builtin_trap();
    sets.close_set();
  }
  sets.release();
  return 0;
}
