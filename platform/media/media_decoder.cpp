/*
 * Turns the best audio stream of a file into interleaved 16-bit PCM at the stream's own rate. open
 * completes a State before storing it, so the other calls see either a working decoder or none.
 * read_audio passes frames from the AvStream loop through the resampler and counts the samples it
 * gives out; block times are derived from that count, which seek sets back to zero.
 */
#include "platform/media/media_decoder.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

#include "platform/media/av_stream.h"

namespace platform {

struct MediaDecoder::State : AvStream {
  SwrContext* resampler = nullptr;
  std::uint16_t out_channels = 0;
  std::uint32_t rate = 0;
  std::uint64_t samples_since_seek = 0;
  std::uint32_t seek_ms = 0;

  ~State() { swr_free(&resampler); }

  bool open_stream(const std::string& path) {
    if (!open(path, AVMEDIA_TYPE_AUDIO) || codec->sample_rate <= 0) return false;
    rate = static_cast<std::uint32_t>(codec->sample_rate);
    return open_resampler();
  }

  bool open_resampler() {
    const int in_channels = codec->ch_layout.nb_channels;
    if (in_channels <= 0) return false;
    // Mono stays mono and anything wider is mixed to stereo, so a source of 6 channels gives 2.
    out_channels = in_channels == 1 ? 1 : 2;
    AVChannelLayout out_layout;
    av_channel_layout_default(&out_layout, out_channels);
    int rc = swr_alloc_set_opts2(&resampler, &out_layout, AV_SAMPLE_FMT_S16, codec->sample_rate,
                                 &codec->ch_layout, codec->sample_fmt, codec->sample_rate, 0, nullptr);
    return rc >= 0 && swr_init(resampler) >= 0;
  }
};

MediaDecoder::MediaDecoder() = default;
MediaDecoder::~MediaDecoder() = default;

// The old file is closed first, so a failed open leaves the decoder closed.
bool MediaDecoder::open(const std::string& real_path) {
  close();
  auto state = std::make_unique<State>();
  if (!state->open_stream(real_path)) return false;
  state_ = std::move(state);
  return true;
}

void MediaDecoder::close() { state_.reset(); }
bool MediaDecoder::is_open() const { return state_ != nullptr; }
bool MediaDecoder::has_audio() const { return state_ && state_->stream >= 0; }
std::uint16_t MediaDecoder::channels() const { return state_ ? state_->out_channels : 0; }
std::uint32_t MediaDecoder::sample_rate() const { return state_ ? state_->rate : 0; }

bool MediaDecoder::read_audio(std::vector<std::uint8_t>& pcm, std::uint32_t& time_ms) {
  pcm.clear();
  if (!state_) return false;
  State& s = *state_;
  while (s.decode_next()) {
    // This is an upper bound; the buffer is sized for it, at 2 bytes a sample, and cut to the real
    // count after the conversion.
    const int max_out = swr_get_out_samples(s.resampler, s.frame->nb_samples);
    if (max_out <= 0) continue;
    pcm.resize(static_cast<std::size_t>(max_out) * s.out_channels * 2);
    std::uint8_t* out[1] = {pcm.data()};
    const int got =
        swr_convert(s.resampler, out, max_out, const_cast<const std::uint8_t**>(s.frame->extended_data),
                    s.frame->nb_samples);
    av_frame_unref(s.frame);
    if (got < 0) break;
    if (got == 0) continue;
    pcm.resize(static_cast<std::size_t>(got) * s.out_channels * 2);
    // The count is raised only afterwards, so the block gets its start time. At 44100 Hz, with
    // 22050 samples given out since seek(2000), the time is 2000 + 500 = 2500 ms.
    time_ms = s.seek_ms + static_cast<std::uint32_t>(s.samples_since_seek * 1000 / s.rate);
    s.samples_since_seek += static_cast<std::uint64_t>(got);
    return true;
  }
  pcm.clear();
  return false;
}

bool MediaDecoder::seek(std::uint32_t ms) {
  if (!state_) return false;
  State& s = *state_;
  const AVStream* st = s.format->streams[s.stream];
  const std::int64_t target = av_rescale_q(ms, AVRational{1, 1000}, st->time_base);
  if (av_seek_frame(s.format, s.stream, target, AVSEEK_FLAG_BACKWARD) < 0) return false;
  avcodec_flush_buffers(s.codec);
  // Initialising again clears what the resampler kept from before the jump.
  swr_init(s.resampler);
  s.samples_since_seek = 0;
  s.seek_ms = ms;
  // Without clearing both flags, a stream that had reached its end would give no more frames after
  // the jump.
  s.draining = false;
  s.ended = false;
  return true;
}

}  // namespace platform
