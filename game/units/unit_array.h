#pragma once
// Every unit of the game, a unit's id being its slot. The unit factory that
// creates and frees the units comes with the unit core; until then the array
// only files the units it is given.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "game/units/unit.h"

class UnitArray {
 public:
  UnitArray() : slots(50) {}

  // Files the unit in a free slot and gives it that id.
  std::int16_t add(Unit* unit);
  // Empties the unit's slot; the unit itself is the caller's.
  void remove(std::int32_t id) { slots.remove(id); }
  // Null when the slot is empty.
  Unit* get(std::int32_t id) const { return slots.get(id); }
  bool is_free(std::int32_t id) const { return slots.is_free(id); }
  void clear() { slots.clear(); }

 private:
  PointerSlots<Unit> slots;
};

extern UnitArray unit_array;
