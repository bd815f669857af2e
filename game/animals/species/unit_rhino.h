#pragma once
// The rhino's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitRhino : public UnitAnimal {
 public:
  UnitRhino* as_rhino() override { return this; }
};
