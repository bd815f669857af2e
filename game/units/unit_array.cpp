/*
 * Files units in numbered slots and remembers, by id, which ones the array must delete. A factory
 * unit waits in made_ until add moves that mark into owned_, where remove reads it. The sweeps
 * call one Unit method on each filed unit.
 */
#include "game/units/leaving_watch.h"
#include "game/units/unit_array.h"

#include "engine/core/error_reporter.h"

UnitArray unit_array;

UnitArray::UnitArray() : slots(GROW_STEP) {
  for (UnitRoute& r : area_routes) r.init();
}

UnitArray::~UnitArray() {
  release_all();
  for (UnitRoute& r : area_routes) r.release();
}

std::int16_t UnitArray::add(Unit* unit) {
  if (count_ >= MAX_UNITS) return 0;
  unit->id = static_cast<std::int16_t>(slots.add(unit));
  ++count_;
  const auto id = std::size_t(unit->id);
  if (owned_.size() <= id) owned_.resize(id + 1, false);
  // erase yields 1 for a factory unit and 0 for another, so one call settles ownership and ends
  // the wait in made_.
  owned_[id] = made_.erase(unit) > 0;
  return unit->id;
}

void UnitArray::remove(std::int32_t id) {
  Unit* unit = slots.get(id);
  if (!unit) return;
  // Comes first, while the unit is still filed and alive.
  leaving_watch_unit(*unit);
  const bool delete_it = owns(id);
  if (delete_it) owned_[std::size_t(id)] = false;
  slots.remove(id);
  --count_;
  if (delete_it) delete unit;
}

void UnitArray::release_all() {
  serial_ = 0;
  for (std::int32_t id = slots.size(); id >= 1; --id) remove(id);
  slots.clear();
  owned_.clear();
  count_ = 0;
}

bool UnitArray::file_new(Unit* unit, std::int16_t human_type, std::int16_t subspecies) {
  if (!unit) {
    error_reporter.warning("A unit of human type %d and subspecies %d has no class: it is not made.",
                           human_type, subspecies);
    return false;
  }
  if (!add(unit)) {
    error_reporter.warning("The game holds %d units, the most it can: no more is made.", MAX_UNITS);
    // A refused add leaves the pointer in made_; kept there, it could mark a later unit allocated
    // at the same address as the factory's.
    made_.erase(unit);
    delete unit;
    return false;
  }
  unit->serial = ++serial_;
  return true;
}

void UnitArray::sweep(void (Unit::*update)()) {
  // Looked up afresh each time: an update may remove a unit.
  for (std::int32_t id = slots.size(); id >= 1; --id)
    if (Unit* unit = slots.get(id)) (unit->*update)();
}

void UnitArray::half_hourly_update() { sweep(&Unit::update_upkeep); }
void UnitArray::hourly_update() { sweep(&Unit::process_role); }
void UnitArray::monthly_update() { sweep(&Unit::process_extra); }
