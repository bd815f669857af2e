#pragma once
// What placing units asks of the subsystems above the unit core that are not
// there yet: the animals' life values, the calendar's month and the koala's
// own links. Those register their answers at start-up; until then an animal
// has no stamina, fierceness, strength or injury (so it never chases), the
// month is the first and a koala keeps no fields of its own.
#include <cstdint>

class Unit;
class UnitAnimal;

struct AnimalChaseValues {
  float stamina = 0.0f, fierceness = 0.0f, strength = 0.0f;
  std::int16_t injury = 0;  // injured level, 0 healthy
};

class UnitPlacementHooks {
 public:
  virtual ~UnitPlacementHooks() = default;

  virtual AnimalChaseValues animal_values(UnitAnimal& /*animal*/) { return {}; }
  // A koala was moved off an unusable tile: it forgets its climbing fields.
  virtual void koala_moved(Unit& /*koala*/) {}
};

// nullptr puts the defaults back.
void set_unit_placement_hooks(UnitPlacementHooks* hooks);
UnitPlacementHooks& unit_placement_hooks();

