#include "engine/sound/media_reader.h"

#include <algorithm>
#include <cstring>

#include "engine/app/app.h"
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
  // Without the media runtime at start-up the game plays no media and says
  // nothing; a runtime lost since then is told once.
  if (!app.media_runtime_available || !runtime_present() || !path) return false;
  const platform::ResolvedPath real = platform::resolve_path(path);
  if (!real.ok) return false;
  const bool audio_open = decoder_.open(real.path);
  const bool video_open = open_video(real.path);
  if (!audio_open && !video_open) return false;
  video_stream = video_open ? 1 : 0;
  audio_stream = 0;
  audio_ended_ = false;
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
  video_ended_ = false;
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
  while (has_audio() && !audio_ended_ && (last_audio_time == 0 || last_audio_time < t + lead)) {
    std::uint32_t ts = 0;
    last = read_audio_sample(ts);
    if (last == 0) break;
    if (last == 2) {
      last_audio_time = ts;
      if (!has_video() && ts >= t + AUDIO_LEAD) break;
    }
  }

  if (has_audio_output()) {
    SoundSource* source = *audio_source;
    // A piece shorter than the lead starts once the stream has ended.
    const bool enough =
        !audio_ended_ ? has_video_texture() || last_audio_time >= AUDIO_LEAD : source->queued_count() > 0;
    if (source->state() == 2)
      source->unqueue_buffers(source->processed_count());
    else if (enough)
      source->play();
  }
  if (has_video_texture()) return update_video(t);
  return audio_ended_ ? ENDED : PLAYING;
}

// Frames whose time has come replace one another; only the newest is
// converted and shown, so a call converts at most one frame.
int MediaReader::update_video(std::uint32_t t) {
  bool shown = false;
  std::uint32_t ts = 0;
  while (!video_ended_) {
    if (!video_decoder_.next_time(ts)) {
      video_ended_ = true;
      break;
    }
    if (ts > t) break;
    video_decoder_.accept();
    last_video_time = ts;
    shown = true;
  }
  if (shown && video_decoder_.take(frame_)) upload_frame(video_texture_);
  if (video_ended_) return shown ? ENDED_WITH_FRAME : ENDED;
  return shown ? FRAME_READY : PLAYING;
}

// The picture upright in the texture's top-left corner, cut to the texture.
void MediaReader::upload_frame(Texture* target) {
  namespace gfx = platform::gfx;
  const auto& texture = target->device_texture();
  if (!texture) return;
  gfx::LockedRect rect;
  // The reader's own texture is the frame's size and all of it is replaced.
  const std::uint32_t flags = target == video_texture_ ? std::uint32_t{gfx::LOCK_DISCARD} : 0u;
  if (!gfx::succeeded(texture->lock(0, &rect, nullptr, flags))) return;
  const int w = std::min<int>(video_decoder_.width(), static_cast<int>(target->width()));
  const int h = std::min<int>(video_decoder_.height(), static_cast<int>(target->height()));
  const std::size_t row = static_cast<std::size_t>(video_decoder_.width()) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<std::uint8_t*>(rect.bits) + static_cast<std::ptrdiff_t>(y) * rect.pitch,
                frame_.data() + y * row, static_cast<std::size_t>(w) * 4);
  texture->unlock(0);
}

int MediaReader::read_sample(bool decode, std::uint32_t& time) {
  return read_sample_into(decode, video_texture_, time);
}

int MediaReader::read_sample_into(bool decode, Texture* target, std::uint32_t& time) {
  if (!open_) return 0;
  const bool video = has_video() && !video_ended_;
  const bool audio = has_audio() && !audio_ended_;
  // The stream that is behind goes first, as one file's samples come in time order.
  if (video && (!audio || last_video_time <= last_audio_time)) {
    if (read_video_sample(decode, target, time)) return 1;
    return audio ? read_sample_into(decode, target, time) : 0;
  }
  if (audio) {
    if (read_audio_sample(time)) return 2;
    return video ? read_sample_into(decode, target, time) : 0;
  }
  return 0;
}

int MediaReader::read_video_sample(bool decode, Texture* target, std::uint32_t& time) {
  if (!video_decoder_.next_time(time)) {
    video_ended_ = true;
    return 0;
  }
  video_decoder_.accept();
  last_video_time = time;
  if (decode && target && video_decoder_.take(frame_)) upload_frame(target);
  return 1;
}

int MediaReader::read_audio_sample(std::uint32_t& time) {
  if (!open_) return 0;
  if (!decoder_.read_audio(block_, time)) {
    audio_ended_ = true;
    return 0;
  }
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
  audio_ended_ = false;
  if (video_texture_) video_ended_ = !video_decoder_.seek(ms);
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
  audio_stream = video_stream = 0;
  open_ = false;
}
