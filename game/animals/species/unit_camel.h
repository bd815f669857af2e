#pragma once
// The camel's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitCamel : public UnitAnimal {
 public:
  UnitCamel* as_camel() override { return this; }
};
