#pragma once
// The tortoise's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitTortoise : public UnitAnimal {
 public:
  UnitTortoise* as_tortoise() override { return this; }
};
