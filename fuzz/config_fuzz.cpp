// CONFIG.DAT from arbitrary bytes: only a 91-byte file loads, every ranged
// option comes out in its range, and what loads saves and loads back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/app/config.h"
#include "fuzz/fuzz_files.h"

namespace {

bool in(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("CONFIG.DAT", data, size);
  Config loaded;
  if (loaded.load() != (size == CONFIG_SIZE)) __builtin_trap();
  if (size != CONFIG_SIZE) return 0;
  if (!in(loaded.draw_distance, 2049, 8193) || !in(loaded.music_volume, 0, 100) ||
      !in(loaded.sound_volume, 0, 100) || !in(loaded.stream_volume, 0, 100) ||
      !in(loaded.brightness, 1, 10) || !in(loaded.mouse_speed, 1, 10) || !in(loaded.shadow_level, 0, 4) ||
      !in(loaded.texture_level, 0, 2) || !in(loaded.help_mode, 0, 2) ||
      loaded.name[CONFIG_NAME_SIZE - 1] != 0)
    __builtin_trap();
  std::uint8_t first[CONFIG_SIZE], second[CONFIG_SIZE];
  loaded.to_bytes(first);
  if (!loaded.save()) __builtin_trap();
  Config again;
  if (!again.load()) __builtin_trap();
  again.to_bytes(second);
  if (std::memcmp(first, second, CONFIG_SIZE) != 0) __builtin_trap();
  return 0;
}
