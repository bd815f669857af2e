#pragma once
// The penguin's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitPenguin : public UnitAnimal {
 public:
  UnitPenguin* as_penguin() override { return this; }
};
