// An exhibit design file (.XBT) from arbitrary bytes: the header, then the
// design part of the version the header names. Whatever the bytes, the read
// refuses or leaves grids and entries that match the stored sizes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/read_stream.h"
#include "game/zoo/exhibit_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadStream stream;
  stream.open_memory(data, static_cast<std::uint32_t>(size));
  XbtHeader header;
  if (!read_xbt_header(stream, header) || !header.known_version()) return 0;
  XbtDesign design;
  if (!read_xbt_design(stream, header.design_version, design)) return 0;
  const std::size_t w = std::size_t(design.width), h = std::size_t(design.height);
  if (design.corners.size() != (w + 1) * (h + 1) || design.cells.size() != w * h) __builtin_trap();
  std::vector<std::uint8_t> again;
  write_xbt(again, header, design);
  return 0;
}
