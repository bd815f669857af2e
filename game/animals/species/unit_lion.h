#pragma once
// The lion's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitLion : public UnitAnimal {
 public:
  UnitLion* as_lion() override { return this; }
};
