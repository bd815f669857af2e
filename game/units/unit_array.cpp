#include "game/units/unit_array.h"

UnitArray unit_array;

std::int16_t UnitArray::add(Unit* unit) {
  unit->id = static_cast<std::int16_t>(slots.add(unit));
  if (unit->serial == 0) unit->serial = ++last_serial_;
  if (owns(unit->id)) owned_[std::size_t(unit->id)] = false;  // a reused slot
  return unit->id;
}

std::int16_t UnitArray::file_owned(Unit* unit) {
  const std::int16_t id = add(unit);
  if (owned_.size() <= std::size_t(id)) owned_.resize(std::size_t(id) + 1, false);
  owned_[std::size_t(id)] = true;
  return id;
}

void UnitArray::destroy(std::int32_t id) {
  Unit* unit = slots.get(id);
  if (!unit) return;
  const bool delete_it = owns(id);
  if (delete_it) owned_[std::size_t(id)] = false;
  slots.remove(id);
  if (delete_it) delete unit;
}

void UnitArray::release() {
  for (std::int32_t id = slots.size(); id >= 1; --id) destroy(id);
  slots.clear();
  owned_.clear();
}
