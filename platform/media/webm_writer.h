#pragma once
// Records uncompressed frames into a WebM file of VP8 video (libvpx through
// FFmpeg), scaled to the recording size with libswscale. Frames are stamped
// in milliseconds. The file is written under a temporary name and renamed
// over the target when closed after a clean finish, so a failed recording
// leaves nothing half-written. Every library call is checked: a failure
// closes the writer and says why.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Layouts of the frames handed in, by their bytes in memory.
enum class FrameLayout {
  x1r5g5b5,  // 16-bit, little-endian
  r5g6b5,    // 16-bit, little-endian
  b8g8r8,    // 24-bit
  b8g8r8x8,  // 32-bit, the fourth byte ignored
};

class WebmWriter {
 public:
  // The recording's picture size, whatever the screen's.
  static constexpr int OUTPUT_WIDTH = 320;
  static constexpr int OUTPUT_HEIGHT = 240;
  static constexpr int MAX_SIDE = 8192;

  WebmWriter();
  ~WebmWriter();
  WebmWriter(const WebmWriter&) = delete;
  WebmWriter& operator=(const WebmWriter&) = delete;

  // `real_path` is the finished file's; frames will be width x height.
  bool open(const std::string& real_path, FrameLayout layout, int width, int height, std::string* error = nullptr);
  // One frame of the size given at opening: `stride` bytes from one row to
  // the next, negative for rows stored bottom-up (`pixels` then points at the
  // top row, the last in memory). A time not after the last frame's, or a
  // frame of another size, is refused and the recording goes on.
  bool write_frame(const std::uint8_t* pixels, int width, int height, int stride, std::uint32_t ms);
  // Finishes and renames the file; false (and no file) when that failed.
  bool close();
  bool is_open() const { return state_ != nullptr; }
  const std::string& error() const { return error_; }

 private:
  struct State;
  bool fail(const char* why);
  std::unique_ptr<State> state_;
  std::string error_;
};

}  // namespace platform
