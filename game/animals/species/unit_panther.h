#pragma once
// The panther's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitPanther : public UnitAnimal {
 public:
  UnitPanther* as_panther() override { return this; }
};
