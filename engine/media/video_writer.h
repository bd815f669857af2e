#pragma once
// Records the screen into a video file: the frame loop copies each picture
// into `frame_buffer` (rows bottom-up, the last screen row first) and hands
// it in stamped in milliseconds. Recordings are VP8 in WebM at 320 x 240,
// whatever the screen's size. Without the media runtime (the start-up
// probe) the writer does nothing and says nothing.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class WebmWriter;
}

// The ending of every recorded video's name: browsers play these.
inline constexpr const char* VIDEO_EXTENSION = ".webm";

class VideoWriter {
 public:
  VideoWriter();
  ~VideoWriter();
  VideoWriter(const VideoWriter&) = delete;
  VideoWriter& operator=(const VideoWriter&) = delete;

  // A game path; frames of the engine pixel format (2, 3, 5, 7 or 11) and
  // size. The frame rate is not used: the frames' times decide. False (and
  // closed) when anything failed: the recording must not start.
  bool open(const char* path, std::int32_t frame_rate, std::int32_t pixel_format, std::int32_t width,
            std::int32_t height);
  // Copies `data` (unless null or the frame buffer itself) into the frame
  // buffer and writes it at `ms`.
  void write_frame(const std::uint8_t* data, std::uint32_t ms);
  // Finishes the file; false when it could not be finished (nothing is left).
  bool close();
  bool is_open() const { return open_ != 0; }

  // Bytes a pixel for an engine pixel format; 0 for one recordings take not.
  static std::int32_t frame_bytes_per_pixel(std::int32_t pixel_format);

  std::int32_t bytes_per_pixel = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  // width x height x bytes per pixel while open, else null.
  std::uint8_t* frame_buffer = nullptr;
  std::int32_t video_input = -1;

 private:
  std::int32_t open_ = 0;
  std::vector<std::uint8_t> buffer_;
  std::unique_ptr<platform::WebmWriter> encoder_;
};

extern VideoWriter video_writer;
