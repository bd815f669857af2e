#pragma once
// The zebra's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitZebra : public UnitAnimal {
 public:
  UnitZebra* as_zebra() override { return this; }
};
