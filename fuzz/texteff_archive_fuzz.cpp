// RESOURCE\TEXTEFF.RES as a whole archive from arbitrary bytes: every entry
// gets its record, numbered in directory order, and each is found by name.
#include <cstddef>
#include <cstdint>

#include "engine/render/texture_effect_res.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::game_root();  // boxes answered without showing
  TextureEffectRes res;
  if (!res.load_memory(data, size)) return 0;
  for (std::int16_t i = 1; i <= res.count; ++i) {
    const TextureEffect& e = res.get(i);
    if (e.number != i) __builtin_trap();
    const std::int32_t found = res.find(e.name);
    if (found < 1 || found > i) __builtin_trap();
  }
  return 0;
}
