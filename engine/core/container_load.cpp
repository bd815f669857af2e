/*
 * Runs a byte image through both container readers over one stream. The slot array is read first
 * and its entries from 1 to count() are fetched, then the list is read from the same stream.
 */
#include "engine/core/container_load.h"

#include <limits>

#include "engine/core/dyn_array.h"
#include "engine/core/read_stream.h"
#include "engine/core/slot_array.h"

bool load_containers_from_bytes(const std::uint8_t* data, std::size_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max()) return false;
  ReadStream stream;
  stream.open_memory(data, static_cast<std::uint32_t>(size), false, true);
  // Element size 4 as the id lists; the slot array holds 4-byte records.
  SlotArray slots(4, 10);
  if (!slots.read(stream)) return false;
  for (std::int32_t i = 1; i <= slots.count(); ++i) (void)slots.get_word(i);
  DynArray list(4, 10);
  list.read(stream);
  return true;
}
