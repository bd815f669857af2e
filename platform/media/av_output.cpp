/*
 * Encodes frames with FFmpeg and writes the packets to a file. create builds the muxer, stream and
 * encoder contexts; the encoder's size, pixel format and time base must be set before open, which
 * reads them. send then feeds frames and writes whatever packets come out. create and open return
 * nullptr on success, otherwise an error text.
 */
#include "platform/media/av_output.h"

namespace platform {

AvOutput::~AvOutput() {
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&codec);
  // Must precede freeing format, whose pb it closes.
  close_file();
  avformat_free_context(format);
}

const char* AvOutput::create(const std::string& path, const char* muxer, const AVCodec* encoder) {
  if (!encoder) return "no encoder";
  if (avformat_alloc_output_context2(&format, nullptr, muxer, path.c_str()) < 0 || !format) return "no muxer";
  stream = avformat_new_stream(format, nullptr);
  codec = avcodec_alloc_context3(encoder);
  return stream && codec ? nullptr : "out of memory";
}

const char* AvOutput::open(const std::string& path) {
  if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(codec, codec->codec, nullptr) < 0) return "the encoder refused the format";
  if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return "bad stream parameters";
  stream->time_base = codec->time_base;
  if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot create the file";
  file_open = true;
  if (avformat_write_header(format, nullptr) < 0) return "cannot write the header";
  frame = av_frame_alloc();
  packet = av_packet_alloc();
  if (!frame || !packet) return "out of memory";
  frame->format = codec->pix_fmt;
  frame->width = codec->width;
  frame->height = codec->height;
  return av_frame_get_buffer(frame, 0) < 0 ? "out of memory" : nullptr;
}

bool AvOutput::send(const AVFrame* f) {
  if (avcodec_send_frame(codec, f) < 0) return false;
  for (;;) {
    const int rc = avcodec_receive_packet(codec, packet);
    // EAGAIN means the encoder wants another frame; EOF follows once a null frame has drained it.
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) return false;
    // The muxer may change the stream's time base when writing the header: from 1/30 to 1/15360,
    // timestamp 1 becomes 512.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    if (av_interleaved_write_frame(format, packet) < 0) return false;
  }
}

bool AvOutput::close_file() {
  if (!file_open) return true;
  // Cleared first, so a later call, such as the destructor's, does nothing.
  file_open = false;
  return avio_closep(&format->pb) >= 0;
}

}  // namespace platform
