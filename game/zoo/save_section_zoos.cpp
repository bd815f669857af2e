// Section 9 of a saved game: the slot list of the zoos, each slot its zoo's
// record. A zoo is filed at its slot before its record is read, so that what
// it holds (its bus line, its scene) finds it by id as it comes back.
#include "engine/core/file.h"
#include "engine/core/saved_slots.h"
#include "game/flow/save_sections.h"
#include "game/units/unit_grid.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {
// Far more zoos than a game makes; each id also sizes tables kept per zoo.
constexpr std::int32_t MAX_SAVED_ZOOS = 255;
}  // namespace

bool write_zoos_section(File& file) {
  return write_slot_list(file, zoo_array.saved_slots(), [&file](Zoo& zoo) { return zoo.write(file); });
}

bool read_zoos_section(File& file) {
  return read_slot_list(
      file, zoo_array.saved_slots(),
      [](std::int32_t slot) -> Zoo* {
        if (slot > MAX_SAVED_ZOOS) return nullptr;
        auto* zoo = new Zoo;
        zoo->id = static_cast<std::int16_t>(slot);
        unit_grid.reset(zoo->id);
        return zoo;
      },
      [&file](Zoo& zoo) { return zoo.read(file); }, [](const Zoo& zoo) { return std::int32_t{zoo.id}; });
}
