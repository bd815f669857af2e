/*
 * Decodes a file's video stream into 32-bit pictures, keeping decoding apart from the costly
 * colour conversion. next_time moves a decoded frame into pending, accept moves it on to accepted,
 * and take turns it into pixels; read_frame runs the three in a row. The moves hand over
 * references, not pixel data, so passing over frames is cheap. Decoded frames of an unexpected
 * size or layout are left out, and seek drops both held frames.
 */
#include "platform/media/video_decoder.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <algorithm>

#include "platform/media/av_stream.h"

namespace platform {

namespace {

// Colour sums can leave the byte range: full-range y = 255 with u = 255 gives 480 for blue, which
// is held at 255.
std::uint8_t clamp_byte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// BT.601 in fixed point; full-range sources (the "J" formats) skip the
// studio-range stretch.
void yuv_to_bgra(int y, int u, int v, bool full_range, std::uint8_t* out) {
  const int d = u - 128, e = v - 128;
  if (full_range) {
    const int c = y * 256 + 128;
    out[0] = clamp_byte((c + 454 * d) >> 8);
    out[1] = clamp_byte((c - 88 * d - 183 * e) >> 8);
    out[2] = clamp_byte((c + 359 * e) >> 8);
  } else {
    // Factors are scaled by 256, and the 128 rounds before the shift. With u = v = 128, y = 16
    // gives 0, and y = 235 gives 219 * 298 + 128 = 65390, which shifted by 8 is 255.
    const int c = (y - 16) * 298 + 128;
    out[0] = clamp_byte((c + 516 * d) >> 8);
    out[1] = clamp_byte((c - 100 * d - 208 * e) >> 8);
    out[2] = clamp_byte((c + 409 * e) >> 8);
  }
  out[3] = 255;
}

// convert reads the planes with plain byte indexing, so Y, U and V must each have a plane of their
// own with one byte per sample. yuv420p passes; nv12, whose U and V share a plane, and 10-bit
// formats do not.
bool planar_yuv8(AVPixelFormat format) {
  const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
  if (!d || d->nb_components < 3 || (d->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_BE | AV_PIX_FMT_FLAG_PAL)))
    return false;
  if (!(d->flags & AV_PIX_FMT_FLAG_PLANAR)) return false;
  for (int i = 0; i < 3; ++i)
    if (d->comp[i].depth != 8 || d->comp[i].plane != i || d->comp[i].step != 1) return false;
  return true;
}

}  // namespace

struct VideoDecoder::State : AvStream {
  std::uint32_t last_time = 0;
  // The frame decoded ahead and the one accepted to be shown, unconverted.
  AVFrame* pending = av_frame_alloc();
  AVFrame* accepted = av_frame_alloc();
  std::uint32_t pending_time = 0;
  bool has_pending = false;
  bool has_accepted = false;

  ~State() {
    av_frame_free(&pending);
    av_frame_free(&accepted);
  }
  // The size at opening: the decoder may change its own on the way, the
  // caller's picture stays this size.
  int width = 0, height = 0;

  bool open_stream(const std::string& path) {
    if (!open(path, AVMEDIA_TYPE_VIDEO)) return false;
    width = codec->width;
    height = codec->height;
    // The limit keeps a converted picture to at most 4096 x 4096 x 4 bytes, or 64 MiB.
    return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE;
  }

  // Gives the frame's time from the start of the stream: with a time base of 1/90000, a pts of
  // 135000 and a start of 45000 it is 1500 - 500 = 1000 ms. A frame without a timestamp repeats
  // the last time.
  std::uint32_t frame_time() {
    const std::int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) return last_time;
    const AVStream* st = format->streams[stream];
    std::int64_t ms = av_rescale_q(pts, st->time_base, AVRational{1, 1000});
    if (st->start_time != AV_NOPTS_VALUE) ms -= av_rescale_q(st->start_time, st->time_base, AVRational{1, 1000});
    // Times never run backwards, whatever the file says.
    last_time = std::max(last_time, static_cast<std::uint32_t>(std::clamp<std::int64_t>(ms, 0, INT32_MAX)));
    return last_time;
  }

  // The frame's own size may differ from the stream's; only frames of the
  // size at opening and a planar 8-bit YUV layout are taken.
  bool fits(const AVFrame* f) const {
    return f->width == width && f->height == height && planar_yuv8(static_cast<AVPixelFormat>(f->format));
  }

  bool convert(const AVFrame* frame, std::vector<std::uint8_t>& pixels) {
    const auto format_id = static_cast<AVPixelFormat>(frame->format);
    if (!fits(frame)) return false;
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format_id);
    const bool full = format_id == AV_PIX_FMT_YUVJ420P || format_id == AV_PIX_FMT_YUVJ422P ||
                      format_id == AV_PIX_FMT_YUVJ444P || frame->color_range == AVCOL_RANGE_JPEG;
    const int w = frame->width, h = frame->height;
    pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      // Rows are reached through linesize because it may include padding beyond the width.
      const std::uint8_t* py = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
      // Neighbouring pixels share chroma samples. In 4:2:0 both shifts are 1, so picture rows 6
      // and 7 both read chroma row 3.
      const int cy = y >> d->log2_chroma_h;
      const std::uint8_t* pu = frame->data[1] + static_cast<std::ptrdiff_t>(cy) * frame->linesize[1];
      const std::uint8_t* pv = frame->data[2] + static_cast<std::ptrdiff_t>(cy) * frame->linesize[2];
      std::uint8_t* out = pixels.data() + static_cast<std::size_t>(y) * w * 4;
      for (int x = 0; x < w; ++x) {
        const int cx = x >> d->log2_chroma_w;
        yuv_to_bgra(py[x], pu[cx], pv[cx], full, out + x * 4);
      }
    }
    return true;
  }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::string& real_path) {
  close();
  auto state = std::make_unique<State>();
  if (!state->open_stream(real_path)) return false;
  state_ = std::move(state);
  return true;
}

void VideoDecoder::close() { state_.reset(); }
int VideoDecoder::width() const { return state_ ? state_->width : 0; }
int VideoDecoder::height() const { return state_ ? state_->height : 0; }

bool VideoDecoder::read_frame(std::vector<std::uint8_t>& pixels, std::uint32_t& time_ms) {
  if (!next_time(time_ms)) return false;
  accept();
  return take(pixels);
}

// While a frame is pending this only repeats its time, so calling it again before accept loses
// nothing. Otherwise it decodes until a frame fits or the stream ends; on false, time_ms is left
// as it was.
bool VideoDecoder::next_time(std::uint32_t& time_ms) {
  if (!state_ || !state_->pending || !state_->accepted) return false;
  State& s = *state_;
  while (!s.has_pending && s.decode_next()) {
    if (s.fits(s.frame)) {
      s.pending_time = s.frame_time();
      // av_frame_move_ref overwrites its target without freeing it, so the target must be emptied
      // first.
      av_frame_unref(s.pending);
      av_frame_move_ref(s.pending, s.frame);
      s.has_pending = true;
    }
    av_frame_unref(s.frame);
  }
  if (s.has_pending) time_ms = s.pending_time;
  return s.has_pending;
}

void VideoDecoder::accept() {
  if (!state_ || !state_->has_pending) return;
  State& s = *state_;
  av_frame_unref(s.accepted);
  av_frame_move_ref(s.accepted, s.pending);
  s.has_pending = false;
  s.has_accepted = true;
}

bool VideoDecoder::take(std::vector<std::uint8_t>& pixels) {
  if (!state_ || !state_->has_accepted) return false;
  State& s = *state_;
  const bool ok = s.convert(s.accepted, pixels);
  // The accepted frame is used up even when the conversion fails, so another take returns false
  // until the next accept.
  av_frame_unref(s.accepted);
  s.has_accepted = false;
  return ok;
}

bool VideoDecoder::seek(std::uint32_t ms) {
  if (!state_) return false;
  State& s = *state_;
  const AVStream* st = s.format->streams[s.stream];
  std::int64_t target = av_rescale_q(ms, AVRational{1, 1000}, st->time_base);
  // frame_time subtracts the stream's start time; adding it here turns the caller's time back into
  // the file's own.
  if (st->start_time != AV_NOPTS_VALUE) target += st->start_time;
  if (av_seek_frame(s.format, s.stream, target, AVSEEK_FLAG_BACKWARD) < 0) return false;
  avcodec_flush_buffers(s.codec);
  av_frame_unref(s.pending);
  av_frame_unref(s.accepted);
  s.has_pending = s.has_accepted = false;
  s.draining = s.ended = false;
  // Otherwise the rule that times never run backwards would hold every frame after a jump back at
  // the old, later time.
  s.last_time = 0;
  return true;
}

}  // namespace platform
