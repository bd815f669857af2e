// Section 7 of a saved game: the last serial number given out, then the
// unit slots, each used one with the unit's category (0 an animal, else its
// human type) and type (an animal's subspecies, 0 for a person) before its
// record, so the factory makes the unit's class again.
#include "engine/core/file.h"
#include "engine/core/saved_slots.h"
#include "game/flow/save_sections.h"
#include "game/units/saved_unit_fields.h"
#include "game/units/unit_array.h"

using saved_fields::read_i16;
using saved_fields::read_i32;
using saved_fields::write_i16;
using saved_fields::write_i32;

bool write_units_section(File& file) { return unit_array.write_saved(file); }
bool read_units_section(File& file) { return unit_array.read_saved(file); }

bool UnitArray::write_saved(File& file) const {
  if (!write_i32(file, serial_)) return false;
  return write_slot_list(file, slots, [&file](Unit& unit) {
    const bool animal = unit.as_animal() != nullptr;
    return write_i16(file, animal ? 0 : unit.type) && write_i16(file, animal ? unit.type : 0) && unit.write(file);
  });
}

bool UnitArray::read_saved(File& file) {
  std::int32_t serial = 0;
  if (slots.size() != 0 || !read_i32(file, serial) || serial < 0) return false;
  std::int16_t category = 0, type = 0, expected = 0;
  const bool read = read_slot_list(
      file, slots,
      [&](std::int32_t) -> Unit* {
        if (!read_i16(file, category) || !read_i16(file, type)) return nullptr;
        // An animal names its subspecies, a person its category alone.
        if (category == 0 ? type < 1 : type != 0) return nullptr;
        Unit* unit = create_unit(category, type);
        expected = category == 0 ? type : category;
        if (unit) unit->type = expected;
        return unit;
      },
      [&](Unit& unit) { return unit.read(file) && unit.type == expected; },
      [](Unit& unit) { return static_cast<std::int32_t>(unit.id); });
  // Whatever was filed, read whole or not, is the array's to delete.
  count_ = 0;
  for (std::int32_t id = 1; id <= slots.size(); ++id) {
    Unit* unit = slots.get(id);
    if (!unit) continue;
    ++count_;
    if (owned_.size() <= std::size_t(id)) owned_.resize(std::size_t(id) + 1, false);
    if (made_.erase(unit) > 0) owned_[std::size_t(id)] = true;
  }
  if (read) serial_ = serial;
  return read;
}
