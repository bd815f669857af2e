/*
 * Keeps a table of area ids per zoo, indexed by unit id. Single changes come in through note(),
 * while ensure_fresh() goes over the zoo's whole unit list when its epoch differs from the shared
 * one.
 */
#include "game/zoo/encounter_areas.h"

#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"

EncounterAreas encounter_areas;

std::uint16_t area_under(const Zoo& zoo, const Unit& unit) {
  return zoo.in_map(unit.tile_x, unit.tile_z) ? zoo.cell(unit.tile_x, unit.tile_z)->area_id() : 0;
}

EncounterAreas::PerZoo& EncounterAreas::at(std::int16_t zoo) {
  if (!zoos_) zoos_ = new std::vector<PerZoo>;
  const auto slot = static_cast<std::size_t>(zoo);
  // Growing moves the entries, so a reference from an earlier call must not be kept across one for
  // a higher zoo id.
  if (slot >= zoos_->size()) zoos_->resize(slot + 1);
  return (*zoos_)[slot];
}

void EncounterAreas::reset(std::int16_t zoo) {
  if (zoo < 1) return;
  PerZoo& z = at(zoo);
  z.area.clear();
  // The emptied table counts as up to date.
  z.epoch = epoch_;
  ++changes_;
}

void EncounterAreas::note(const Zoo& zoo, const Unit& unit) {
  if (zoo.id < 1 || unit.id < 1) return;
  PerZoo& z = at(zoo.id);
  const auto slot = static_cast<std::size_t>(unit.id);
  if (slot >= z.area.size()) z.area.resize(slot + 1, 0);
  const std::uint16_t area = area_under(zoo, unit);
  // An unchanged area leaves the change count still.
  if (z.area[slot] == area) return;
  z.area[slot] = area;
  ++changes_;
}

void EncounterAreas::ensure_fresh(const Zoo& zoo) {
  if (zoo.id < 1) return;
  PerZoo& z = at(zoo.id);
  if (z.epoch == epoch_) return;
  const DynArray& ids = zoo.list(ZOO_LIST_UNITS);
  for (std::int32_t n = ids.count(); n >= 1; --n)
    if (const Unit* u = unit_array.get(id_at(ids, n))) note(zoo, *u);
  z.epoch = epoch_;
}
