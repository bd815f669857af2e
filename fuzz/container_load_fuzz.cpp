// A SlotArray with its free list and a DynArray, as saved games hold them,
// from arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "engine/core/container_load.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  load_containers_from_bytes(data, size);
  return 0;
}
