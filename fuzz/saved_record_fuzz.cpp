// The saved-record readers from arbitrary bytes: every record is read as far
// as the bytes go, refused or accepted, and what is accepted stays within
// its fields. Later record kinds join the list below.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/file.h"
#include "fuzz/fuzz_files.h"
#include "game/objects/bus_line.h"
#include "game/objects/decor.h"
#include "game/objects/game_object.h"
#include "game/zoo/cage_array.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("SAVE.BIN", data, size);
  File file;
  if (!file.open_read("SAVE.BIN", false)) return 0;
  // Records follow one another as in a saved game, until one is refused.
  for (int i = 0; i < 8; ++i) {
    GameObject base;
    if (!base.read(file)) break;
    if (std::memchr(base.effect_script, 0, GameObject::EFFECT_SCRIPT_SIZE) == nullptr || base.actor ||
        base.owner || base.effect_model)
      __builtin_trap();
  }
  // The zoo's cage array from the same bytes: read whole or not at all.
  if (!file.open_read("SAVE.BIN", false)) return 0;
  CageArray cages;
  if (cages.read(file)) {
    for (std::int32_t i = 1; i <= cages.size(); ++i) {
      const Cage* cage = cages.get(i);
      if (cage && (cage->area_id != i || cage->census_size() > Cage::MAX_SAVED_CENSUS)) __builtin_trap();
    }
  } else if (cages.size() != 0) {
    __builtin_trap();
  }
  // A decoration, a bus and a bus line with its buses, each from the start.
  if (!file.open_read("SAVE.BIN", false)) return 0;
  Decor decor;
  if (decor.read(file) && (decor.action < 0 || decor.model != 0 || decor.kind != 0)) __builtin_trap();
  if (!file.open_read("SAVE.BIN", false)) return 0;
  Bus bus;
  if (bus.read(file) && (bus.node < 0 || bus.node >= BusLine::NODE_COUNT || bus.actor)) __builtin_trap();
  if (!file.open_read("SAVE.BIN", false)) return 0;
  BusLine line;
  const bool read = line.read(file);
  if (line.bus_count < 0 || line.bus_count > BusLine::BUS_COUNT || (line.bus_count > 0 && !line.buses)) __builtin_trap();
  if (read)
    for (int i = 0; i < line.bus_count; ++i)
      if (line.buses[i].node < 0 || line.buses[i].node >= BusLine::NODE_COUNT) __builtin_trap();
  return 0;
}
