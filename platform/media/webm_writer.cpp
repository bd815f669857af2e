#include "platform/media/webm_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdio>

#include "platform/files/safe_write.h"

namespace platform {

namespace {

constexpr AVRational MILLISECONDS{1, 1000};
// Enough for a clear 320 x 240 picture of the zoo at 30 frames a second.
constexpr std::int64_t BIT_RATE = 1'200'000;

AVPixelFormat av_layout(FrameLayout layout) {
  switch (layout) {
    case FrameLayout::x1r5g5b5:
      return AV_PIX_FMT_RGB555LE;
    case FrameLayout::r5g6b5:
      return AV_PIX_FMT_RGB565LE;
    case FrameLayout::b8g8r8:
      return AV_PIX_FMT_BGR24;
    case FrameLayout::b8g8r8x8:
      return AV_PIX_FMT_BGR0;
  }
  return AV_PIX_FMT_NONE;
}

}  // namespace

struct WebmWriter::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  std::string target, temporary;
  int width = 0, height = 0;
  bool file_open = false;
  bool header_written = false;
  bool any_frame = false;
  std::int64_t last_ms = -1;

  ~State() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (file_open) avio_closep(&format->pb);
    avformat_free_context(format);
  }

  const char* open_codec() {
    const AVCodec* encoder = avcodec_find_encoder_by_name("libvpx");
    if (!encoder) return "no VP8 encoder (libvpx)";
    if (avformat_alloc_output_context2(&format, nullptr, "webm", temporary.c_str()) < 0 || !format)
      return "no WebM muxer";
    stream = avformat_new_stream(format, nullptr);
    codec = avcodec_alloc_context3(encoder);
    if (!stream || !codec) return "out of memory";
    codec->width = OUTPUT_WIDTH;
    codec->height = OUTPUT_HEIGHT;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = MILLISECONDS;
    codec->framerate = AVRational{30, 1};
    codec->bit_rate = BIT_RATE;
    codec->gop_size = 30;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Recording runs inside the frame loop: the encoder's real-time mode.
    if (av_opt_set(codec->priv_data, "deadline", "realtime", 0) < 0 ||
        av_opt_set_int(codec->priv_data, "cpu-used", 8, 0) < 0)
      return "the encoder refused its real-time settings";
    if (avcodec_open2(codec, encoder, nullptr) < 0) return "the encoder refused the format";
    if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return "bad stream parameters";
    stream->time_base = MILLISECONDS;
    return nullptr;
  }

  const char* open_file() {
    if (avio_open(&format->pb, temporary.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot create the file";
    file_open = true;
    if (avformat_write_header(format, nullptr) < 0) return "cannot write the header";
    header_written = true;
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (!frame || !packet) return "out of memory";
    frame->format = codec->pix_fmt;
    frame->width = OUTPUT_WIDTH;
    frame->height = OUTPUT_HEIGHT;
    return av_frame_get_buffer(frame, 0) < 0 ? "out of memory" : nullptr;
  }

  // Sends a frame (null: the end) and writes what the encoder gives back.
  bool send(const AVFrame* f) {
    if (avcodec_send_frame(codec, f) < 0) return false;
    for (;;) {
      const int rc = avcodec_receive_packet(codec, packet);
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
      if (rc < 0) return false;
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }
};

WebmWriter::WebmWriter() = default;
WebmWriter::~WebmWriter() {
  if (state_) {
    const std::string temporary = state_->temporary;
    state_.reset();
    std::remove(temporary.c_str());
  }
}

bool WebmWriter::fail(const char* why) {
  error_ = why;
  if (state_) {
    const std::string temporary = state_->temporary;
    state_.reset();
    std::remove(temporary.c_str());
  }
  return false;
}

bool WebmWriter::open(const std::string& real_path, FrameLayout layout, int width, int height, std::string* error) {
  if (state_) close();
  error_.clear();
  state_ = std::make_unique<State>();
  State& s = *state_;
  s.target = real_path;
  s.temporary = real_path + ".tmp";
  s.width = width;
  s.height = height;
  const char* failure = nullptr;
  if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) failure = "no frame size";
  if (!failure) failure = s.open_codec();
  if (!failure) {
    s.scaler = sws_getContext(width, height, av_layout(layout), OUTPUT_WIDTH, OUTPUT_HEIGHT, AV_PIX_FMT_YUV420P,
                              SWS_AREA, nullptr, nullptr, nullptr);
    if (!s.scaler) failure = "no scaler for the frame format";
  }
  if (!failure) failure = s.open_file();
  if (failure) {
    fail(failure);
    if (error) *error = error_;
    return false;
  }
  return true;
}

bool WebmWriter::write_frame(const std::uint8_t* pixels, int width, int height, int stride, std::uint32_t ms) {
  if (!state_ || !pixels) return false;
  State& s = *state_;
  if (width != s.width || height != s.height || static_cast<std::int64_t>(ms) <= s.last_ms) return false;
  if (av_frame_make_writable(s.frame) < 0) return fail("out of memory");
  const std::uint8_t* planes[1] = {pixels};
  const int strides[1] = {stride};
  if (sws_scale(s.scaler, planes, strides, 0, height, s.frame->data, s.frame->linesize) != OUTPUT_HEIGHT)
    return fail("the frame could not be scaled");
  s.frame->pts = ms;
  if (!s.send(s.frame)) return fail("encoding failed");
  s.last_ms = ms;
  s.any_frame = true;
  return true;
}

bool WebmWriter::close() {
  if (!state_) return false;
  State& s = *state_;
  if (!s.send(nullptr)) return fail("encoding failed");
  if (av_write_trailer(s.format) < 0) return fail("cannot finish the file");
  const bool closed = avio_closep(&s.format->pb) >= 0;
  s.file_open = false;
  if (!closed) return fail("cannot close the file");
  const std::string temporary = s.temporary, target = s.target;
  state_.reset();
  if (!rename_checked(temporary, target)) {
    std::remove(temporary.c_str());
    error_ = "cannot rename the finished file";
    return false;
  }
  return true;
}

}  // namespace platform
