#include "game/zoo/cage_array.h"

#include <cstring>
#include <memory>

#include "engine/core/file.h"

void CageArray::clear_all() {
  for (std::int32_t i = slots.count(); i >= 1; --i) {
    if (Cage* cage = get(i)) {
      delete cage;
      slots.remove(i);
    }
  }
  slots.clear();
}

Cage* CageArray::add_cage(std::int16_t zoo_id) {
  Cage* cage = new Cage;
  slots.add(&cage);
  cage->area_id = static_cast<std::int16_t>(slots.cursor());
  cage->init(zoo_id);
  return cage;
}

void CageArray::remove_cage(std::int32_t i) {
  Cage* cage = get(i);
  if (!cage) return;
  delete cage;
  slots.remove(i);
}

Cage* CageArray::get(std::int32_t i) const {
  const void* p = slots.item(i);
  if (!p) return nullptr;
  Cage* cage;
  std::memcpy(&cage, p, sizeof cage);
  return cage;
}

bool CageArray::write(File& file) const {
  if (slots.count() > 0xFFFF || !file.write_u16(static_cast<std::uint16_t>(slots.count()))) return false;
  for (std::int32_t i = 1; i <= slots.count(); ++i) {
    const Cage* cage = get(i);
    const std::uint8_t empty = cage ? 0 : 1;
    if (!file.write(&empty, 1)) return false;
    if (cage && !cage->write(file)) return false;
  }
  return slots.write_free_list(file);
}

bool CageArray::read(File& file) {
  clear_all();
  if (read_slots(file) && slots.read_free_list(file)) return true;
  clear_all();
  return false;
}

bool CageArray::read_slots(File& file) {
  const std::uint16_t count = file.read_u16();
  if (file.ended_early()) return false;
  for (std::int32_t i = 1; i <= count; ++i) {
    std::uint8_t empty = 0;
    if (!file.read(&empty, 1) || file.ended_early()) return false;
    std::unique_ptr<Cage> cage;
    if (!empty) {
      cage = std::make_unique<Cage>();
      if (!cage->read(file) || cage->area_id != i) return false;
    }
    slots.add_empty(1);
    Cage* kept = cage.release();
    std::memcpy(slots.current(), &kept, sizeof kept);
  }
  return true;
}
