// Resource archives of both name widths from arbitrary bytes: a directory
// that does not fit is refused; every entry of an accepted one is readable.
#include <cstddef>
#include <cstdint>

#include "engine/core/res_archive.h"

namespace {

void exercise(ResArchive& archive, const std::uint8_t* data, std::size_t size) {
  if (!archive.open_memory(data, size)) return;
  volatile std::uint8_t sink = 0;
  for (int i = 1; i <= archive.entry_count(); ++i) {
    const std::uint8_t* entry = archive.get_at(i);
    const std::uint32_t n = archive.entry_size_at(i);
    if (n > 0) sink = sink + entry[0] + entry[n - 1];
    if (archive.find(archive.directory_row(i)->name) == 0) __builtin_trap();
  }
  std::uint8_t buffer[16];
  archive.read_into("HEADER", buffer, sizeof buffer, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResFile long_names;
  exercise(long_names, data, size);
  ShortResFile short_names;
  exercise(short_names, data, size);
  return 0;
}
