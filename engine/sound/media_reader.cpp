#include "engine/sound/media_reader.h"

#include <cstring>

#include "engine/core/error_reporter.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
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
  if (!real.ok) return false;
  const bool audio_open = decoder_.open(real.path);
  const bool video_open = open_video(real.path);
  if (!audio_open && !video_open) return false;
  video_stream = video_open ? 1 : 0;
  audio_stream = 0;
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

// Without a device there is nothing to show the video on: it is not read.
bool MediaReader::open_video(const std::string& real_path) {
  if (!renderer.device || !video_decoder_.open(real_path)) return false;
  namespace gfx = platform::gfx;
  std::shared_ptr<gfx::DeviceTexture> texture;
  const auto w = static_cast<std::uint32_t>(video_decoder_.width());
  const auto h = static_cast<std::uint32_t>(video_decoder_.height());
  if (!gfx::succeeded(renderer.device->create_texture(w, h, 1, gfx::USAGE_DYNAMIC, gfx::Format::X8R8G8B8,
                                                      gfx::Pool::Default, &texture)) ||
      !texture) {
    video_decoder_.close();
    return false;
  }
  video_texture_ = texture_manager.new_texture();
  video_texture_->attach(std::move(texture), Texture::KIND_2D);
  next_frame_read_ = video_ended_ = false;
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
  if (has_video_texture()) return update_video(t);
  if (last == 0) return ENDED;
  return last == 1 ? FRAME_READY : PLAYING;
}

// Frames whose time has come replace one another; only the newest is shown.
int MediaReader::update_video(std::uint32_t t) {
  bool shown = false;
  while (!video_ended_) {
    if (!next_frame_read_) {
      next_frame_read_ = video_decoder_.read_frame(next_frame_, next_frame_time_);
      if (!next_frame_read_) {
        video_ended_ = true;
        break;
      }
    }
    if (next_frame_time_ > t) break;
    frame_.swap(next_frame_);
    last_video_time = next_frame_time_;
    next_frame_read_ = false;
    shown = true;
  }
  if (shown) upload_frame();
  if (video_ended_) return shown ? ENDED_WITH_FRAME : ENDED;
  return shown ? FRAME_READY : PLAYING;
}

void MediaReader::upload_frame() {
  namespace gfx = platform::gfx;
  const auto& texture = video_texture_->device_texture();
  gfx::LockedRect rect;
  if (!gfx::succeeded(texture->lock(0, &rect, nullptr, gfx::LOCK_DISCARD))) return;
  const std::size_t row = static_cast<std::size_t>(video_decoder_.width()) * 4;
  for (int y = 0; y < video_decoder_.height(); ++y)
    std::memcpy(static_cast<std::uint8_t*>(rect.bits) + static_cast<std::ptrdiff_t>(y) * rect.pitch,
                frame_.data() + y * row, row);
  texture->unlock(0);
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
  if (video_texture_) {
    video_ended_ = !video_decoder_.seek(ms);
    next_frame_read_ = false;
  }
  clock_base = 0;
  last_video_time = last_audio_time = 0;
}

void MediaReader::close() {
  if (!open_) return;
  clock_base = 0;
  if (has_audio_output()) (*audio_source)->reset();
  audio_source = nullptr;
  decoder_.close();
  video_decoder_.close();
  if (video_texture_) texture_manager.release(video_texture_);
  video_texture_ = nullptr;
  frame_.clear();
  next_frame_.clear();
  audio_stream = video_stream = 0;
  open_ = false;
}
