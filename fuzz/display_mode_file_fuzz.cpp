// VIDEO.DAT from arbitrary bytes: any 17 bytes read into a record that
// writes back the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/render/display_mode_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size != DisplayModeRecord::FILE_SIZE) return 0;
  std::array<std::uint8_t, DisplayModeRecord::FILE_SIZE> bytes{};
  std::memcpy(bytes.data(), data, size);
  if (DisplayModeRecord::from_bytes(bytes).to_bytes() != bytes) __builtin_trap();
  return 0;
}
