#include "game/units/unit_array.h"

UnitArray unit_array;

std::int16_t UnitArray::add(Unit* unit) {
  unit->id = static_cast<std::int16_t>(slots.add(unit));
  return unit->id;
}
