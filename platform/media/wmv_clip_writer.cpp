#include "platform/media/wmv_clip_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstring>

namespace platform {

namespace {

struct Writer {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  bool file_open = false;

  ~Writer() {
    if (file_open) avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_free_context(format);
  }

  const char* open(const std::string& path, int width, int height, int fps) {
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_WMV2);
    if (!encoder) return "no wmv2 encoder";
    if (avformat_alloc_output_context2(&format, nullptr, "asf", path.c_str()) < 0 || !format) return "no asf muxer";
    stream = avformat_new_stream(format, nullptr);
    codec = avcodec_alloc_context3(encoder);
    if (!stream || !codec) return "out of memory";
    codec->width = width;
    codec->height = height;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = AVRational{1, fps};
    codec->framerate = AVRational{fps, 1};
    codec->gop_size = 1;  // every frame whole: solid colours come out exact
    codec->bit_rate = 4000000;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(codec, encoder, nullptr) < 0) return "the encoder refused the format";
    if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return "bad stream parameters";
    stream->time_base = codec->time_base;
    if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot write the file";
    file_open = true;
    if (avformat_write_header(format, nullptr) < 0) return "cannot write the header";
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (!frame || !packet) return "out of memory";
    frame->format = codec->pix_fmt;
    frame->width = width;
    frame->height = height;
    return av_frame_get_buffer(frame, 0) < 0 ? "out of memory" : nullptr;
  }

  // BT.601, studio range.
  void fill(std::uint32_t rgb) {
    const int r = int(rgb >> 16 & 255), g = int(rgb >> 8 & 255), b = int(rgb & 255);
    const int y = 16 + ((66 * r + 129 * g + 25 * b + 128) >> 8);
    const int u = 128 + ((-38 * r - 74 * g + 112 * b + 128) >> 8);
    const int v = 128 + ((112 * r - 94 * g - 18 * b + 128) >> 8);
    for (int row = 0; row < frame->height; ++row)
      std::memset(frame->data[0] + row * frame->linesize[0], y, static_cast<std::size_t>(frame->width));
    for (int row = 0; row < frame->height / 2; ++row) {
      std::memset(frame->data[1] + row * frame->linesize[1], u, static_cast<std::size_t>(frame->width / 2));
      std::memset(frame->data[2] + row * frame->linesize[2], v, static_cast<std::size_t>(frame->width / 2));
    }
  }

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

}  // namespace

bool write_wmv_clip(const std::string& real_path, int width, int height, int fps,
                    const std::vector<std::uint32_t>& colours, std::string* error) {
  Writer w;
  const char* failure = w.open(real_path, width, height, fps);
  for (std::size_t i = 0; !failure && i < colours.size(); ++i) {
    if (av_frame_make_writable(w.frame) < 0) failure = "out of memory";
    if (failure) break;
    w.fill(colours[i]);
    w.frame->pts = static_cast<std::int64_t>(i);
    if (!w.send(w.frame)) failure = "encoding failed";
  }
  if (!failure && !w.send(nullptr)) failure = "encoding failed";
  if (!failure && av_write_trailer(w.format) < 0) failure = "cannot finish the file";
  if (failure && error) *error = failure;
  return !failure;
}

}  // namespace platform
