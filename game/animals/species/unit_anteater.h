#pragma once
// The anteater's species class: its own fields, overrides and type query.
#include "game/animals/animal_riding.h"

class UnitAnteater : public UnitRidingAnimal {
 public:
  UnitAnteater() : UnitRidingAnimal(RIDER_ANTEATER) {}
  UnitAnteater* as_anteater() override { return this; }
};
