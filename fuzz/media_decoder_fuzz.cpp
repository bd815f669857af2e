// The media decoder on damaged Ogg Vorbis (seeded with the kit's music):
// opening either fails or gives 1 or 2 channels, and every block decoded,
// before and after a seek, holds whole 16-bit frames.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "platform/media/media_decoder.h"

// The decoder library's own log would report every damaged packet.
extern "C" void av_log_set_level(int level);

namespace {

constexpr int QUIET = -8;
constexpr int MOST_BLOCKS = 256;

void read_blocks(platform::MediaDecoder& decoder) {
  std::vector<std::uint8_t> pcm;
  std::uint32_t time_ms = 0;
  const std::size_t frame = decoder.channels() * 2u;
  for (int i = 0; i < MOST_BLOCKS && decoder.read_audio(pcm, time_ms); ++i)
    if (pcm.size() % frame != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (av_log_set_level(QUIET), true);
  (void)quiet;
  const std::string path = fuzz::put_file("MUSIC/PIECE.OGG", data, size);
  platform::MediaDecoder decoder;
  if (!decoder.open(path)) return 0;
  if (!decoder.has_audio()) return 0;
  if (decoder.channels() < 1 || decoder.channels() > 2 || decoder.sample_rate() == 0) __builtin_trap();
  read_blocks(decoder);
  if (decoder.seek(0)) read_blocks(decoder);
  return 0;
}
