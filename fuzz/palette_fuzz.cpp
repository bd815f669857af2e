// RESOURCE\PAL_STD.RES from arbitrary bytes: any file loads its 256 colours,
// taken from the bytes after the first 8, and missing bytes read as black.
#include <cstddef>
#include <cstdint>

#include "engine/render/display_format.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("RESOURCE/PAL_STD.RES", data, size);
  DisplayFormat format;
  format.load_palette("RESOURCE\\PAL_STD.RES");
  if (!format.palette_loaded) __builtin_trap();
  for (std::size_t i = 0; i < 256 * 3; ++i) {
    const std::uint8_t expected = 8 + i < size ? data[8 + i] : 0;
    if (format.palette[i / 3][i % 3] != expected) __builtin_trap();
  }
  return 0;
}
