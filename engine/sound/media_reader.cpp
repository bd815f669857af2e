#include "engine/sound/media_reader.h"

#include "engine/core/error_reporter.h"
#include "engine/sound/sound_device.h"
#include "platform/clock/clock.h"
#include "platform/files/path_resolver.h"
#include "platform/media/media_probe.h"

namespace {

// Without the media libraries' parts the game runs without music; the
// player hears why once.
bool runtime_present() {
  static bool told = false;
  const std::string missing = platform::media_runtime_missing();
  if (missing.empty()) return true;
  if (!told) {
    told = true;
    error_reporter.warning(
        "The media libraries lack %s - you will not be able to hear background and environmental music in "
        "the game.",
        missing.c_str());
  }
  return false;
}

}  // namespace

bool MediaReader::open(const char* path, SoundSource** source) {
  close();
  last_video_time = last_audio_time = 0;
  // The application's media probe asks the same question.
  if (!runtime_present() || !path) return false;
  const platform::ResolvedPath real = platform::resolve_path(path);
  if (!real.ok || !decoder_.open(real.path)) return false;
  video_stream = audio_stream = 0;
  if (source && *source && decoder_.has_audio()) {
    audio_stream = 1;
    channels = decoder_.channels();
    bits = decoder_.bits();
    sample_rate = decoder_.sample_rate();
    audio_source = source;
    (*audio_source)->set_looping(0);
  }
  open_ = true;
  if (has_audio_output()) prime();
  return true;
}

// Starts the source on a little silence so the first real block follows
// without a gap.
void MediaReader::prime() {
  SoundSource* source = *audio_source;
  SoundBuffer* buffer = sound_device.get_buffer();
  if (!buffer) return;
  const std::vector<std::uint8_t> silence(768, 0);
  buffer->set_auto_release(1);  // deleted once it has played, so priming leaks nothing
  buffer->set_pcm(silence.data(), 768, channels, sample_rate, bits);
  source->queue_buffer(buffer);
  source->play();
  platform::sleep_ms(((384u / channels) * 16u / bits) * 1000u / sample_rate + 5u);
  source->unqueue_buffers(source->processed_count());
}

int MediaReader::update(std::uint32_t t) {
  if (!open_ || (!has_video_texture() && !has_audio_output())) return NOTHING;
  const std::uint32_t now = platform::time_ms();
  if (has_audio() && clock_base != 0)
    t = now - clock_base;
  else if (clock_base == 0)
    clock_base = now - t;

  // A stopped source counts every queued buffer as processed, so what it
  // played before stopping comes off now, before fresh blocks are queued.
  if (has_audio_output() && (*audio_source)->state() != 2)
    (*audio_source)->unqueue_buffers((*audio_source)->processed_count());

  const std::uint32_t lead = has_video() ? (t == 0 ? 300u : 0u) : AUDIO_LEAD;
  int last = -2;  // nothing read
  while ((has_audio() && (last_audio_time == 0 || last_audio_time < t + lead))) {
    std::uint32_t ts = 0;
    last = read_sample(true, ts);
    if (last == 0) break;
    if (last == 2) {
      last_audio_time = ts;
      if (!has_video() && ts >= t + AUDIO_LEAD) break;
    }
  }

  if (has_audio_output()) {
    SoundSource* source = *audio_source;
    // A piece shorter than the lead starts once the stream has ended.
    const bool enough = last != 0 ? last_audio_time >= AUDIO_LEAD : source->queued_count() > 0;
    if (source->state() == 2)
      source->unqueue_buffers(source->processed_count());
    else if (enough)
      source->play();
  }
  if (last == 0) return ENDED;
  return last == 1 ? FRAME_READY : PLAYING;
}

int MediaReader::read_sample(bool, std::uint32_t& time) {
  if (!open_) return 0;
  if (!decoder_.read_audio(block_, time)) return 0;
  if (has_audio_output() && !block_.empty()) {
    SoundBuffer* buffer = sound_device.get_buffer();
    if (buffer) {
      buffer->set_auto_release(1);
      buffer->set_pcm(block_.data(), static_cast<std::uint32_t>(block_.size()), channels, sample_rate, bits);
      (*audio_source)->queue_buffer(buffer);
    }
  }
  return 2;
}

void MediaReader::seek(std::uint32_t ms) {
  if (!open_) return;
  decoder_.seek(ms);
  clock_base = 0;
  last_video_time = last_audio_time = 0;
}

void MediaReader::close() {
  if (!open_) return;
  clock_base = 0;
  if (has_audio_output()) (*audio_source)->reset();
  audio_source = nullptr;
  decoder_.close();
  audio_stream = video_stream = 0;
  open_ = false;
}
