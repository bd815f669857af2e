// RESOURCE\DECOR.RES from arbitrary bytes: every entry becomes a kind whose
// name fits its field, whose class is one of the five and whose id is its
// place in the table.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/res_archive.h"
#include "game/objects/decor_res.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResFile archive;
  if (!archive.open_memory(data, size)) return 0;
  DecorRes res;
  res.load(archive);
  if (res.count != static_cast<std::int16_t>(res.records.size()) || !res.is_loaded()) __builtin_trap();
  for (int i = 1; i <= res.count; ++i) {
    const DecorRecord& r = res[i];
    if (r.id != i || std::memchr(r.name, 0, sizeof r.name) == nullptr) __builtin_trap();
    if (r.decor_class < DECOR_CLASS_OTHER || r.decor_class > DECOR_CLASS_ROAD) __builtin_trap();
  }
  res.release();
  if (res.count != 0 || res.valid(1)) __builtin_trap();
  return 0;
}
