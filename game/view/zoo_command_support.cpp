/*
 * Helpers for unit commands: lookups that reject a reused slot, the space a stored animal needs,
 * and a zoo-wide comfort refresh.
 */
#include "game/view/zoo_command_support.h"

#include <algorithm>

#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/flow/animal_record.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"

Unit* unit_with_stamp(std::int16_t id, std::int32_t stamp) {
  Unit* unit = id > 0 ? unit_array.get(id) : nullptr;
  return unit && unit->serial == stamp ? unit : nullptr;
}

UnitAnimal* animal_with_stamp(std::int16_t id, std::int32_t stamp) {
  Unit* unit = unit_with_stamp(id, stamp);
  return unit ? unit->as_animal() : nullptr;
}

std::int16_t record_footprint(const AnimalRecord& record) {
  // Models count from 1. A number outside the table gets a footprint of one cell instead of a bad
  // read.
  if (record.model < 1 || record.model > model_species_res.count()) return 1;
  const ModelSpeciesRecord& m = model_species_res.record(record.model);
  return std::max<std::int16_t>({1, m.footprint_width, m.footprint_length});
}

bool record_fits(const Zoo& zoo, const AnimalRecord& record, int x, int y) {
  const int size = record_footprint(record);
  const char age = record.adult ? 'A' : 'B';
  // Both ends are included, so size 3 at (10, 20) asks for 10..12 by 20..22.
  return zoo.can_place_unit(record.subspecies, age, x, y, x + size - 1, y + size - 1, false, nullptr);
}

void refresh_comfort(Zoo& zoo) {
  // Animals count from 1, and empty slots are skipped. The flags go in one bit at a time, from 1
  // up to 128.
  for (std::int32_t n = 1; n <= zoo.animal_count(); ++n)
    if (UnitAnimal* a = zoo.animal(n))
      for (int bit = 0; bit < 8; ++bit) a->add_flags(static_cast<std::uint8_t>(1u << bit));
}
