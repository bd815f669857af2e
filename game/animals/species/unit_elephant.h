#pragma once
// The elephant's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitElephant : public UnitAnimal {
 public:
  UnitElephant* as_elephant() override { return this; }
};
