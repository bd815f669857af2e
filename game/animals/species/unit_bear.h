#pragma once
// The bear's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitBear : public UnitAnimal {
 public:
  UnitBear* as_bear() override { return this; }
};
