#pragma once
// What the generic animal tasks ask of subsystems that are not there yet:
// the zebras' herd, the staff's reactions to births and deaths, and the
// full life record of a newborn. Those register their answers at start-up;
// until then no zebra leads a herd, the staff hear nothing and a baby is
// made from the least of the life record.
#include <cstdint>

class UnitAnimal;
struct AnimalRecord;

class AnimalLifeHooks {
 public:
  virtual ~AnimalLifeHooks() = default;

  // Animals (10): the eldest of a zebra's herd; null for none.
  virtual UnitAnimal* herd_leader(UnitAnimal& /*animal*/) { return nullptr; }
  // Its remembered herd spot; (-1, -1) when unset.
  virtual void herd_spot(UnitAnimal& /*animal*/, std::int16_t& x, std::int16_t& z) { x = z = -1; }
  virtual void set_herd_spot(UnitAnimal& /*animal*/, std::int16_t /*x*/, std::int16_t /*z*/) {}

  // Game flow (12): the newborn's life record from its parents and the
  // subspecies' ranges (AnimalRecord::init). The least: the model, skin,
  // sex and today's date; the baby's values are the subspecies' middle.
  virtual void init_baby_record(AnimalRecord& record, UnitAnimal& father, UnitAnimal& mother);
};

// nullptr puts the defaults back.
void set_animal_life_hooks(AnimalLifeHooks* hooks);
AnimalLifeHooks& animal_life_hooks();
