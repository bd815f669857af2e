// The rare-model texture patch on arbitrary model bytes: it never writes
// outside the data, keeps its length, and leaves every byte alone that was
// neither part of a matched name nor zero padding after one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/data/rare_models.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> original(data, data + size);
  for (const RareModelRow& row : RARE_MODEL_ROWS) {
    std::vector<std::uint8_t> patched = original;
    patch_rare_model(patched, row);
    if (patched.size() != original.size()) __builtin_trap();
    // A byte past the replacement text's reach changed only where a name
    // was: the replacement (at most one field) starts at most 19 bytes before.
    for (std::size_t i = 0; i < size; ++i) {
      if (patched[i] == original[i] || original[i] == 0) continue;
      bool in_name = false;
      for (std::size_t back = 0; back < TEXTURE_NAME_FIELD && back <= i && !in_name; ++back) {
        const std::size_t p = i - back;
        for (const char* name : {row.texture, row.second_texture}) {
          if (!name) continue;
          std::size_t n = 0;
          while (name[n] && p + n < size && (original[p + n] | 0x20) == (static_cast<std::uint8_t>(name[n]) | 0x20)) ++n;
          in_name = in_name || (name[n] == 0 && i < p + n);
        }
      }
      if (!in_name) __builtin_trap();
    }
  }
  return 0;
}
