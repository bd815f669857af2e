#pragma once
// Decodes the video stream of a compressed media file into 32-bit pictures,
// one per decoded frame in display order, with the frame's time. Opens the
// file on its own, apart from the audio decoder, so the audio path reads the
// same file undisturbed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class VideoDecoder {
 public:
  // Larger pictures are refused: no intro needs them, and a damaged header
  // must not ask for gigabytes.
  static constexpr int MAX_SIDE = 4096;

  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens a real file path and selects its best video stream; false when
  // there is none or its pictures are not 8-bit planar YUV.
  bool open(const std::string& real_path);
  void close();
  bool is_open() const { return state_ != nullptr; }
  int width() const;
  int height() const;

  // The next frame as width x height pixels, rows from the top, each pixel
  // the bytes blue, green, red, 255 (0xFFRRGGBB read little-endian), and its
  // time in ms from the start; false at the end of the stream or on a read
  // or decode failure (both end the stream).
  bool read_frame(std::vector<std::uint8_t>& pixels, std::uint32_t& time_ms);

  // Reading without converting every frame: the next frame is decoded and
  // held (`next_time` gives its time, false at the end); `accept` makes it
  // the frame to show, dropping the one accepted before unconverted; `take`
  // converts the accepted frame (false when there is none). A player that
  // catches up over several frames converts only the last.
  bool next_time(std::uint32_t& time_ms);
  void accept();
  bool take(std::vector<std::uint8_t>& pixels);
  // Reading goes on from the last key frame at or before `ms`.
  bool seek(std::uint32_t ms);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
