// The rectangle list's reader from arbitrary bytes: refused, or a list
// whose count the file's bytes held; merging what was read stays sound.
#include <cstddef>
#include <cstdint>

#include "engine/core/file.h"
#include "fuzz/fuzz_files.h"
#include "game/zoo/rect_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("LIST.BIN", data, size);
  for (bool sized : {false, true}) {
    File file;
    if (!file.open_read("LIST.BIN", false, sized)) return 0;
    RectList list;
    if (!list.read(file)) {
      if (list.count() != 0) __builtin_trap();
      continue;
    }
    if (static_cast<std::size_t>(list.count()) * RectList::RECORD_SIZE > size) __builtin_trap();
    // Small lists only: the cell split is as large as the rectangles' area.
    if (list.count() <= 16 && list.area() <= 4096) {
      list.split_into_cells();
      list.merge();
    }
  }
  return 0;
}
