#pragma once
// What the generic animal tasks ask of subsystems that are not there yet:
// the zebras' herd, the koala's tree state, the staff's
// reactions to births and deaths, and the full life record of a newborn.
// Those register their answers at start-up; until then no animal leads a
// herd, no koala sits on a tree, the staff hear nothing and a baby is made
// from the least of the life record.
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

  // Animals (9): the koala's tree and where it climbs down.
  virtual std::int32_t koala_tree_id(UnitAnimal& /*koala*/) { return 0; }
  virtual void set_koala_tree_id(UnitAnimal& /*koala*/, std::int32_t /*tree*/) {}
  virtual void set_koala_on_tree(UnitAnimal& /*koala*/, bool /*on*/) {}
  virtual void koala_climb_down(UnitAnimal& /*koala*/, std::int16_t& x, std::int16_t& z, std::uint8_t& facing);
  virtual void set_koala_climb_down(UnitAnimal& /*koala*/, std::int16_t /*x*/, std::int16_t /*z*/,
                                    std::uint8_t /*facing*/) {}

  // Game flow (12): the newborn's life record from its parents and the
  // subspecies' ranges (AnimalRecord::init). The least: the model, skin,
  // sex and today's date; the baby's values are the subspecies' middle.
  virtual void init_baby_record(AnimalRecord& record, UnitAnimal& father, UnitAnimal& mother);
};

// nullptr puts the defaults back.
void set_animal_life_hooks(AnimalLifeHooks* hooks);
AnimalLifeHooks& animal_life_hooks();
