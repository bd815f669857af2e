// The companies in a saved game: section 4 the groups, section 6 the firms,
// each a slot list of their records, so every id is the same after loading.
#include "engine/core/file.h"
#include "engine/core/saved_slots.h"
#include "game/flow/firm_array.h"
#include "game/flow/group_array.h"
#include "game/flow/save_sections.h"

bool GroupArray::write(File& file) const {
  return write_slot_list(file, slots, [&file](Group& group) { return group.write(file); });
}

bool GroupArray::read(File& file) {
  return read_slot_list(
      file, slots, [](std::int32_t) { return allocate_group(); },
      [&file](Group& group) { return group.read(file); }, [](const Group& group) { return group.id(); });
}

bool FirmArray::write(File& file) const {
  return write_slot_list(file, slots, [&file](Firm& firm) { return firm.write(file); });
}

bool FirmArray::read(File& file) {
  return read_slot_list(
      file, slots, [](std::int32_t) { return new Firm; }, [&file](Firm& firm) { return firm.read(file); },
      [](const Firm& firm) { return firm.id(); });
}

bool write_groups_section(File& file) { return group_array.write(file); }
bool read_groups_section(File& file) { return group_array.read(file); }
bool write_firms_section(File& file) { return firm_array.write(file); }
bool read_firms_section(File& file) { return firm_array.read(file); }
