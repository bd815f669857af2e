// PLAYER.DAT from arbitrary bytes: counts stay within the bytes, names within
// their field and the percentage within 0 to 100.
#include <cstddef>
#include <cstdint>

#include "game/flow/player_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PlayerData player;
  if (!player.read_bytes({data, size})) return 0;
  for (const std::string& name : player.names())
    if (name.size() >= PlayerData::NAME_SIZE) __builtin_trap();
  if (player.item_percentage() < 0.0f || player.item_percentage() > 100.0f) __builtin_trap();
  player.write_bytes();
  return 0;
}
