// The translation table read from arbitrary bytes: every pair found points
// into what was read, and lookups end.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/ui/translation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Translation map;
  map.load_memory("FUZZ", reinterpret_cast<const char*>(data), size);
  const char* probes[] = {"", "a", "Bear", "\xC4", "|", "~"};
  for (const char* probe : probes)
    if (std::strlen(map.lookup(probe)) > size + 4) __builtin_trap();
  if (size > 2) {
    const char first[2] = {static_cast<char>(data[0]), 0};
    (void)std::strlen(map.lookup(first));
  }
  map.free();
  return 0;
}
