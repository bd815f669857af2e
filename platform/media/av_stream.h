#pragma once
// One stream of a media file opened for decoding with FFmpeg: the file, the
// best stream of a kind and its decoder, read frame by frame. Shared by the
// audio and the video decoder; included by their sources only.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <string>

namespace platform {

struct AvStream {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  bool draining = false;
  bool ended = false;

  AvStream() = default;
  ~AvStream();
  AvStream(const AvStream&) = delete;
  AvStream& operator=(const AvStream&) = delete;

  // Opens the real path, the best stream of `type` and its decoder.
  bool open(const std::string& path, AVMediaType type);
  // Next decoded frame into `frame`; false at the end or on failure (both
  // end the stream).
  bool decode_next();
};

}  // namespace platform
