// An interface text table read from arbitrary bytes: every entry kept has a
// positive id, and looking texts up stays inside what was read.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/ui/text_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TextTable table;
  const std::size_t n = table.parse(reinterpret_cast<const char*>(data), size);
  if (n != table.count()) __builtin_trap();
  for (std::int32_t id = 0; id < 64; ++id) {
    const char* text = table.text(id);
    if (!text || (id == 0 && table.has(0))) __builtin_trap();
    if (std::strlen(text) > size) __builtin_trap();
  }
  return 0;
}
