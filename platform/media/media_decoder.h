#pragma once
// Decodes the audio stream of a compressed media file (music, ambience) into
// interleaved 16-bit PCM blocks, one block per decoded frame, in file order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class MediaDecoder {
 public:
  MediaDecoder();
  ~MediaDecoder();
  MediaDecoder(const MediaDecoder&) = delete;
  MediaDecoder& operator=(const MediaDecoder&) = delete;

  // Opens a real file path and selects its best audio stream.
  bool open(const std::string& real_path);
  void close();
  bool is_open() const;
  bool has_audio() const;

  // Output format: 1 or 2 channels of 16 bits at the stream's rate.
  std::uint16_t channels() const;
  std::uint16_t bits() const { return 16; }
  std::uint32_t sample_rate() const;

  // The next decoded block and its start time in ms; false at the end of the
  // stream or on a read or decode failure (both end the stream).
  bool read_audio(std::vector<std::uint8_t>& pcm, std::uint32_t& time_ms);
  // Starts reading again at `ms` from the start.
  bool seek(std::uint32_t ms);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
