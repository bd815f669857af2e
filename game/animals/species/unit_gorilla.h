#pragma once
// The gorilla's species class: its own fields, overrides and type query.
#include "game/animals/animal_riding.h"

class UnitGorilla : public UnitRidingAnimal {
 public:
  UnitGorilla() : UnitRidingAnimal(RIDER_GORILLA) {}
  UnitGorilla* as_gorilla() override { return this; }
};
