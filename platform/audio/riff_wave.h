#pragma once
// Checks a RIFF WAVE image before any decoder sees it: every chunk must lie
// inside the image, and the format must be plain PCM the sound layer can play.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct RiffWave {
  std::uint16_t channels = 0;   // 1 or 2
  std::uint16_t bits = 0;       // 8 or 16
  std::uint32_t frequency = 0;  // samples per second
  std::uint32_t format = 0;     // AUDIO_FORMAT_*
  std::size_t data_offset = 0;  // of the sample bytes in the image
  std::uint32_t data_size = 0;  // whole sample frames only

  // False with a reason in `error` for anything but a complete PCM image.
  static bool parse(const std::uint8_t* image, std::size_t size, RiffWave& out, std::string* error = nullptr);
};

}  // namespace platform
