#pragma once
// The puma's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitPuma : public UnitAnimal {
 public:
  UnitPuma* as_puma() override { return this; }
};
