// FLIC animations from arbitrary bytes (seeded with an animation of every
// chunk kind): opened from memory with their length, given buffers, every
// frame decoded, a seek back and a rectangle copied through the player. The
// decoder checks every chunk against its parent and the buffers; the
// sanitizers catch any access outside them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/flic.h"
#include "platform/image/flic_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto length = static_cast<std::uint32_t>(size);
  TFAnimation* a = TFAnimation_NewMem(data, length);
  if (a) {
    if (!TFBuffers_Alloc(a)) __builtin_trap();
    // A bounded number of frames: a damaged header may promise 32767.
    for (int i = 0; i < 64 && TFFrame_Decode(a); ++i) {
    }
    TFFrame_Seek(a, 1);
    TFAnimation_Delete(a);
  }
  FlicPlayer player;
  if (!player.open_memory(data, length)) return 0;
  if (player.width() < 1 || player.height() < 1 || player.width() > TF_MAX_SIDE || player.height() > TF_MAX_SIDE)
    __builtin_trap();
  player.next_frame();
  player.next_frame();
  std::vector<std::uint8_t> target(std::size_t(player.width()) * std::size_t(player.height()));
  player.copy_rect(target.data(), -3, -3, static_cast<std::int16_t>(player.width() + 3), 2);
  return 0;
}
