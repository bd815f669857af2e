#pragma once
// The ostrich's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitOstrich : public UnitAnimal {
 public:
  UnitOstrich* as_ostrich() override { return this; }
};
