/*
 * Owns a zoo's cages and raises the watch epoch whenever the slots may change, so that anything
 * derived from them can be told to be out of date.
 */
#include "game/zoo/cage_array.h"

#include "engine/core/file.h"
#include "engine/core/saved_slots.h"
#include "game/zoo/cage_slot_watch.h"

std::uint64_t cage_slot_watch_epoch = 0;

void CageArray::clear_all() {
  ++cage_slot_watch_epoch;
  for (std::int32_t i = slots.size(); i >= 1; --i) {
    if (Cage* cage = get(i)) {
      delete cage;
      slots.remove(i);
    }
  }
  slots.clear();
}

Cage* CageArray::add_cage(std::int16_t zoo_id) {
  ++cage_slot_watch_epoch;
  Cage* cage = new Cage;
  // The slot number becomes the area id, which has to fit 16 bits.
  cage->area_id = static_cast<std::int16_t>(slots.add(cage));
  cage->init(zoo_id);
  return cage;
}

void CageArray::remove_cage(std::int32_t i) {
  Cage* cage = get(i);
  if (!cage) return;
  ++cage_slot_watch_epoch;
  delete cage;
  slots.remove(i);
}

bool CageArray::write(File& file) const {
  return write_slot_list(file, slots, [&file](const Cage& cage) { return cage.write(file); });
}

bool CageArray::read(File& file) {
  clear_all();
  // The slots are filled directly below, not through add_cage, so the change is counted here.
  ++cage_slot_watch_epoch;
  const bool ok = read_slot_list(
      file, slots, [](std::int32_t) { return new Cage; }, [&file](Cage& cage) { return cage.read(file); },
      [](const Cage& cage) { return std::int32_t{cage.area_id}; });
  // Frees the cages read before the failure.
  if (!ok) clear_all();
  return ok;
}
