// Offset files from arbitrary bytes, read whole and block by block: both give
// the same blocks, and every block lies inside the file. The chain of blocks
// from position 0 and positions taken from the bytes themselves are read.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/offset_file.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("BLOCKS.DAT", data, size);
  OffsetFile whole, by_block;
  whole.open_memory({data, data + size});
  if (!by_block.open("BLOCKS.DAT", false)) __builtin_trap();

  std::vector<std::uint32_t> positions;
  for (std::uint32_t at = 0, n = 0; positions.size() < 64; at += 4 + n) {
    positions.push_back(at);
    if (std::uint64_t{at} + 4 > size) break;
    std::memcpy(&n, data + at, 4);  // the stored length, little-endian on our targets
    if (std::uint64_t{at} + 4 + n > 0xFFFFFFFFu) break;
  }
  for (std::size_t i = 0; i + 4 <= size && i < 64; i += 4) {
    std::uint32_t p;
    std::memcpy(&p, data + i, 4);
    positions.push_back(p);
  }
  for (std::uint32_t p : positions) {
    std::uint32_t a_length = 0, b_length = 0;
    const std::uint8_t* a = whole.get(p, &a_length);
    const std::uint8_t* b = by_block.get(p, &b_length);
    if ((a == nullptr) != (b == nullptr)) __builtin_trap();
    if (!a) continue;
    if (a_length != b_length || std::uint64_t{p} + 4 + a_length > size ||
        std::memcmp(a, data + p + 4, a_length) != 0 || std::memcmp(b, data + p + 4, b_length) != 0)
      __builtin_trap();
  }
  return 0;
}
