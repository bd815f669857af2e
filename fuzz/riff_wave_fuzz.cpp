// RIFF WAVE images from arbitrary bytes: an accepted image's sample data lies
// inside it and holds whole frames.
#include <cstddef>
#include <cstdint>

#include "platform/audio/riff_wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::RiffWave wave;
  if (!platform::RiffWave::parse(data, size, wave)) return 0;
  if (wave.data_offset > size || wave.data_size > size - wave.data_offset) __builtin_trap();
  if (wave.data_size % (wave.channels * (wave.bits / 8u)) != 0) __builtin_trap();
  volatile std::uint8_t sink = 0;
  if (wave.data_size > 0) sink = sink + data[wave.data_offset + wave.data_size - 1];
  return 0;
}
