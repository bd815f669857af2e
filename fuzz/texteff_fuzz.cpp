// Texture-effect scripts from arbitrary text: an entry that does not fit its
// record is refused and left empty; every accepted one stays inside its fields.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/text_reader.h"
#include "engine/render/texture_effect_res.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TextReader reader;
  reader.open_memory(data, size);
  TextureEffect record;
  record.number = 1;
  const bool ok = TextureEffectRes::parse_entry(reader, record);
  if (record.level_count < 0 || record.level_count > TextureEffect::LEVELS) __builtin_trap();
  if (std::strlen(record.name) >= TextureEffect::NAME_SIZE) __builtin_trap();
  for (int l = 0; l < record.level_count; ++l) {
    if (record.stage_count[l] < 0 || record.stage_count[l] > TextureEffect::STAGES) __builtin_trap();
    for (int s = 0; s < TextureEffect::STAGES; ++s)
      if (std::strlen(record.texture_name[l][s]) >= TextureEffect::NAME_SIZE) __builtin_trap();
  }
  if (!ok && (record.level_count != 0 || record.name[0] != 0)) __builtin_trap();
  return 0;
}
