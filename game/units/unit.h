#pragma once
// The base of every creature and person in a zoo. So far it holds what the
// zoo's lists need: the unit's id and zoo, and the as-kind queries through
// which code holding a Unit finds out what it is. Tasks, orders and movement
// join it with the unit core.
#include <cstdint>

#include "game/objects/game_object.h"

class UnitAnimal;
class UnitHuman;
class UnitPlayerCharacter;
class UnitStaff;
class UnitVisitor;
class Zoo;

class Unit : public GameObject {
 public:
  Unit* as_unit() override { return this; }
  Zoo* zoo() const;
  Zoo* zoo() override { return static_cast<const Unit*>(this)->zoo(); }

  virtual UnitHuman* as_human() { return nullptr; }
  virtual UnitVisitor* as_visitor() { return nullptr; }
  virtual UnitStaff* as_staff() { return nullptr; }
  virtual UnitPlayerCharacter* as_player_character() { return nullptr; }
  virtual UnitAnimal* as_animal() { return nullptr; }

  // Hangs a particle script over the unit; false when none was attached. The
  // effect system answers false until units carry effects.
  virtual bool add_particle_effect(const char* /*script*/) { return false; }

  std::int16_t id = 0;         // slot in unit_array
  std::int16_t zoo_index = 0;  // slot of its zoo in zoo_array
};
