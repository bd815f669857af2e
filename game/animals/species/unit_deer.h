#pragma once
// The deer's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitDeer : public UnitAnimal {
 public:
  UnitDeer* as_deer() override { return this; }
};
