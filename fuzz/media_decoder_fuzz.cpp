// The media decoders on damaged files (seeded with the kit's music and a tiny
// WMV clip): the audio decoder either fails to open or gives 1 or 2
// channels, and every block decoded, before and after a seek, holds whole
// 16-bit frames; the video decoder either fails to open or gives a size
// within its limit, and every frame it decodes, before and after a seek,
// fills that size, in time order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "platform/media/media_decoder.h"
#include "platform/media/video_decoder.h"

// The decoder library's own log would report every damaged packet.
extern "C" void av_log_set_level(int level);

namespace {

constexpr int QUIET = -8;
constexpr int MOST_BLOCKS = 256;
constexpr int MOST_FRAMES = 16;

void read_blocks(platform::MediaDecoder& decoder) {
  std::vector<std::uint8_t> pcm;
  std::uint32_t time_ms = 0;
  const std::size_t frame = decoder.channels() * 2u;
  for (int i = 0; i < MOST_BLOCKS && decoder.read_audio(pcm, time_ms); ++i)
    if (pcm.size() % frame != 0) __builtin_trap();
}

void read_frames(const std::string& path) {
  platform::VideoDecoder decoder;
  if (!decoder.open(path)) return;
  const int w = decoder.width(), h = decoder.height();
  if (w < 1 || h < 1 || w > platform::VideoDecoder::MAX_SIDE || h > platform::VideoDecoder::MAX_SIDE)
    __builtin_trap();
  std::vector<std::uint8_t> pixels;
  for (int pass = 0; pass < 2; ++pass) {
    std::uint32_t time_ms = 0, last = 0;
    for (int i = 0; i < MOST_FRAMES && decoder.read_frame(pixels, time_ms); ++i) {
      if (pixels.size() != std::size_t(w) * std::size_t(h) * 4u || time_ms < last) __builtin_trap();
      last = time_ms;
    }
    if (!decoder.seek(0)) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (av_log_set_level(QUIET), true);
  (void)quiet;
  const std::string path = fuzz::put_file("MUSIC/PIECE.OGG", data, size);
  read_frames(path);
  platform::MediaDecoder decoder;
  if (!decoder.open(path)) return 0;
  if (!decoder.has_audio()) return 0;
  if (decoder.channels() < 1 || decoder.channels() > 2 || decoder.sample_rate() == 0) __builtin_trap();
  read_blocks(decoder);
  if (decoder.seek(0)) read_blocks(decoder);
  return 0;
}
