#pragma once
// What the generic animal tasks ask of subsystems that are not there yet:
// the zebras' herd and the staff's reactions to births and deaths. Those
// register their answers at start-up; until then no zebra leads a herd and
// the staff hear nothing.
#include <cstdint>

class UnitAnimal;

class AnimalLifeHooks {
 public:
  virtual ~AnimalLifeHooks() = default;

  // Animals (10): the eldest of a zebra's herd; null for none.
  virtual UnitAnimal* herd_leader(UnitAnimal& /*animal*/) { return nullptr; }
  // Its remembered herd spot; (-1, -1) when unset.
  virtual void herd_spot(UnitAnimal& /*animal*/, std::int16_t& x, std::int16_t& z) { x = z = -1; }
  virtual void set_herd_spot(UnitAnimal& /*animal*/, std::int16_t /*x*/, std::int16_t /*z*/) {}
};

// nullptr puts the defaults back.
void set_animal_life_hooks(AnimalLifeHooks* hooks);
AnimalLifeHooks& animal_life_hooks();
