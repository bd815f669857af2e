// Game-play settings text from arbitrary bytes: every line is read within its
// buffers, and whatever was read is sorted so that every key is found again.
#include <cstddef>
#include <cstdint>

#include "game/data/game_play_res.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  GamePlayRes res;
  res.parse(reinterpret_cast<const char*>(data), size);
  // A second pass over the same text merges into the same sections.
  res.parse(reinterpret_cast<const char*>(data), size);
  for (int i = 0; i < res.section_count(); ++i) {
    const GamePlaySection& section = res.section_at(i);
    if (res.section(section.name) == nullptr) __builtin_trap();
    for (const GamePlayKey& key : section.keys) {
      if (section.entry(key.name) == nullptr) __builtin_trap();
      setting_float(key.value);
      setting_int(key.value);
      setting_vector(key.value);
    }
  }
  return 0;
}
