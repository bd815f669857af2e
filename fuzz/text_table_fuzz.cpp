// An interface text table read from arbitrary bytes: a load either succeeds
// or says why, and every lookup afterwards stays inside what was read. An
// entry line holds up to LINE_SIZE - 1 characters; a text without format
// codes comes back as stored, so only a formatted one is bound to the
// formatter's buffers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/ui/text_table.h"

namespace {

void check_text(const char* got, const char* stored) {
  const std::size_t limit = got == stored ? TextTable::LINE_SIZE : TEXT_BUFFER_SIZE;
  if (std::strlen(got) >= limit) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TextTable table;
  std::string error;
  if (!table.load_memory("FUZZ", reinterpret_cast<const char*>(data), size, &error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (std::int32_t id = -2; id < 40; ++id) check_text(table.text(id, 1, "x", 2.5), table.raw_text(id));
  for (const TextEntry& e : table.entries()) {
    if (std::strlen(e.key) > TextTable::KEY_SIZE) __builtin_trap();
    check_text(table.keyed_text(e.key, e.index, 3), table.raw_keyed_text(e.key, e.index));
  }
  table.free();
  return 0;
}
