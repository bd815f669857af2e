// Decodes arbitrary bytes as an LZW stream: counting first, then into a
// buffer of the counted size and into one that is too small.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/lzw_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static LzwCodec codec;
  const std::int64_t n = codec.decompress(data, size, nullptr, 0);
  if (n < 0 || n > (1 << 24)) return 0;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(n));
  if (codec.decompress(data, size, out.data(), out.size()) != n) __builtin_trap();
  if (n > 0 && codec.decompress(data, size, out.data(), out.size() - 1) != -1) __builtin_trap();
  return 0;
}
