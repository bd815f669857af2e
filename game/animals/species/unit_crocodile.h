#pragma once
// The crocodile's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitCrocodile : public UnitAnimal {
 public:
  UnitCrocodile* as_crocodile() override { return this; }
};
