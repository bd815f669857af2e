// An interface text table read from arbitrary bytes: a load either succeeds
// or says why, and every lookup afterwards stays inside what was read.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/ui/text_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TextTable table;
  std::string error;
  if (!table.load_memory("FUZZ", reinterpret_cast<const char*>(data), size, &error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (std::int32_t id = -2; id < 40; ++id)
    if (std::strlen(table.text(id, 1, "x", 2.5)) >= TEXT_BUFFER_SIZE) __builtin_trap();
  for (const TextEntry& e : table.entries()) {
    if (std::strlen(e.key) > TextTable::KEY_SIZE) __builtin_trap();
    if (std::strlen(table.keyed_text(e.key, e.index, 3)) >= TEXT_BUFFER_SIZE) __builtin_trap();
  }
  table.free();
  return 0;
}
