#pragma once
// One video stream encoded with FFmpeg into a file: the muxer, the encoder,
// the stream and the frame and packet they pass. Shared by the recorder and
// the test clip writer; included by their sources only.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <string>

namespace platform {

struct AvOutput {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  bool file_open = false;

  AvOutput() = default;
  ~AvOutput();
  AvOutput(const AvOutput&) = delete;
  AvOutput& operator=(const AvOutput&) = delete;

  // The muxer for `path` and an encoder context with its stream; null or the
  // reason it failed.
  const char* create(const std::string& path, const char* muxer, const AVCodec* encoder);
  // After the codec's settings: opens the encoder, the file and its header,
  // and a frame of the codec's size and format to fill.
  const char* open(const std::string& path);
  // Sends a frame (null: the end) and writes what the encoder gives back.
  bool send(const AVFrame* f);
  // Closes the file; false when its last bytes could not be written.
  bool close_file();
};

}  // namespace platform
