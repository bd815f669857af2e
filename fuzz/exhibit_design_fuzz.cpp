// Exhibit design files as the design list and the design loader read them:
// the header into an ExhibitFile (its item types looked up in a small item
// table), then the design part resolved into an ExhibitDesign. Whatever the
// bytes, the design's grids match its sides and every entry names a listed
// item type.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/read_stream.h"
#include "game/objects/item_res.h"
#include "game/zoo/exhibit_design.h"
#include "game/zoo/exhibit_file.h"
#include "game/zoo/exhibit_file_format.h"

namespace {

void set_up_items() {
  for (const char* name : {"FNC_P", "FNC_3", "FNC_4", "FNC_D", "ROCK", "TREE-1", "TROUGH", "LOG"}) {
    ItemType& t = item_res.types.emplace_back();
    t.set_defaults();
    t.id = static_cast<std::int16_t>(item_res.types.size() - 1);
    std::strcpy(t.name, name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (set_up_items(), true);
  (void)ready;
  ReadStream stream;
  stream.open_memory(data, static_cast<std::uint32_t>(size));
  ExhibitFile file;
  if (!file.read_header(stream)) return 0;
  for (const std::int16_t type : file.item_types)
    if (type < 1 || type > item_res.count()) __builtin_trap();
  XbtDesign record;
  if (!read_xbt_design(stream, static_cast<std::uint16_t>(file.design_version), record)) return 0;
  ExhibitDesign design;
  ExhibitFile::apply_design_record(record, design);
  const std::size_t w = std::size_t(design.width), h = std::size_t(design.height);
  if (design.width != record.width || design.height != record.height) __builtin_trap();
  if (design.corners.size() != (w + 1) * (h + 1) || design.cells.size() != w * h) __builtin_trap();
  for (const ExhibitCorner& c : design.corners)
    if (c.terrain < 1) __builtin_trap();
  for (const ExhibitEntry& e : design.entries)
    if (e.item_type < 1 || e.item_type > item_res.count() || e.direction > 7) __builtin_trap();
  return 0;
}
