// The glyph scan of a font picture over arbitrary pixels and cell layouts:
// the cell walk places every cell inside the picture or refuses the layout,
// and each glyph's bounds stay inside its cell with x1 <= x2 and y1 <= y2.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ui/font2d.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const std::int32_t width = 1 + data[0] % 64, height = 1 + data[1] % 64, bpp = 1 + data[2] % 4;
  const std::int32_t cell_w = 1 + data[3] % 20, cell_h = 1 + data[4] % 20, per_row = 1 + data[5] % 40;
  const std::int32_t gap = data[6] % 3, count = 1 + data[7] % 64;
  // An exact-size picture: a read past it is caught; pixels from the input, the rest zero.
  const std::int32_t pitch = width * bpp + data[2] / 64;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch * height));
  for (std::size_t i = 0; i < pixels.size() && 8 + i < size; ++i) pixels[i] = data[8 + i];
  walk_font_cells(width, height, cell_w, cell_h, per_row, gap, count,
                  [&](std::int32_t, std::int32_t cx, std::int32_t cy) {
                    if (cx < 0 || cy < 0 || cx + cell_w > width || cy + cell_h > height) __builtin_trap();
                    std::int32_t x1 = 0, y1 = 0, x2 = cell_w - 1, y2 = cell_h - 1;
                    Font2D::find_glyph_bounds(pixels.data(), pitch, bpp, cx, cy, x1, y1, x2, y2);
                    if (x1 < 0 || y1 < 0 || x2 >= cell_w || y2 >= cell_h || x1 > x2 || y1 > y2)
                      __builtin_trap();
                  });
  return 0;
}
