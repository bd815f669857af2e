/*
 * Opens a media file, picks one stream of the wanted kind and pulls decoded frames from it. open
 * builds the demuxer, the decoder, the packet and the frame, and decode_next runs its read, send
 * and receive loop on them. The destructor frees whatever was built, so a failed open needs no
 * cleanup of its own.
 */
#include "platform/media/av_stream.h"

namespace platform {

AvStream::~AvStream() {
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
}

bool AvStream::open(const std::string& path, AVMediaType type) {
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
  if (avformat_find_stream_info(format, nullptr) < 0) return false;
  const AVCodec* decoder = nullptr;
  stream = av_find_best_stream(format, type, -1, -1, &decoder, 0);
  if (stream < 0 || !decoder) return false;
  codec = avcodec_alloc_context3(decoder);
  if (!codec || avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0) return false;
  if (avcodec_open2(codec, decoder, nullptr) < 0) return false;
  packet = av_packet_alloc();
  frame = av_frame_alloc();
  return packet && frame;
}

bool AvStream::decode_next() {
  while (!ended) {
    int rc = avcodec_receive_frame(codec, frame);
    if (rc == 0) return true;
    if (rc != AVERROR(EAGAIN) || draining) break;
    rc = av_read_frame(format, packet);
    if (rc < 0) {
      // A read error is handled like the end of the file: the null packet makes the decoder hand
      // out the frames it still holds.
      draining = true;
      if (avcodec_send_packet(codec, nullptr) < 0) break;
      continue;
    }
    if (packet->stream_index == stream) rc = avcodec_send_packet(codec, packet);
    av_packet_unref(packet);
    // Damaged data costs only its own packet; other decoder errors end the stream.
    if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_INVALIDDATA) break;
  }
  ended = true;
  return false;
}

}  // namespace platform
