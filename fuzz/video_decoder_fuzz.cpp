// The media reader's video path on damaged files (seeded with a recording of
// the game's own video writer): it either fails to open or gives a picture
// size within the decoder's limit; frames read one by one (the first put into
// the texture), then played by the clock, then again after a seek, come in
// time order and end. The audio path has media_decoder_fuzz.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "engine/sound/media_reader.h"
#include "fuzz/fuzz_files.h"
#include "platform/gfx/fake/fake_device.h"
#include "platform/media/video_decoder.h"

// The decoder library's own log would report every damaged packet.
extern "C" void av_log_set_level(int level);

namespace {

constexpr int QUIET = -8;
constexpr int MOST_FRAMES = 16;

// The reader draws into textures of the recording fake device.
platform::gfx::FakeDevice& fake_device() {
  static platform::gfx::FakeDevice* device = [] {
    auto behaviour = std::make_shared<platform::gfx::FakeBehaviour>();
    behaviour->record_calls = false;
    auto made = std::make_unique<platform::gfx::FakeDevice>(0, platform::gfx::VertexProcessing::Hardware,
                                                            platform::gfx::PresentParams{}, behaviour,
                                                            std::make_shared<std::vector<std::string>>());
    platform::gfx::FakeDevice* raw = made.get();
    renderer.device = std::move(made);
    texture_manager.init();
    app.media_runtime_available = 1;
    av_log_set_level(QUIET);
    return raw;
  }();
  return *device;
}

void play(MediaReader& reader) {
  std::uint32_t last = 0, t = 0;
  for (int i = 0; i < MOST_FRAMES; ++i) {
    if (reader.read_sample(i == 0, t) != 1) break;
    if (t < last) __builtin_trap();
    last = t;
  }
  for (std::uint32_t clock = 0; clock < 2000; clock += 250) {
    const int status = reader.update(clock);
    if (status < MediaReader::NOTHING || status > MediaReader::ENDED_WITH_FRAME) __builtin_trap();
    if (status == MediaReader::ENDED || status == MediaReader::ENDED_WITH_FRAME) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fake_device().clear_log();
  fuzz::put_file("VIDEO/QV00.webm", data, size);
  MediaReader reader;
  if (!reader.open("VIDEO\\QV00.webm", nullptr) || !reader.has_video_texture()) return 0;
  const int w = reader.video_width(), h = reader.video_height();
  if (w < 1 || h < 1 || w > platform::VideoDecoder::MAX_SIDE || h > platform::VideoDecoder::MAX_SIDE)
    __builtin_trap();
  play(reader);
  reader.seek(0);
  play(reader);
  return 0;
}
