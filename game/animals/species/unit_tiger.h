#pragma once
// The tiger's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitTiger : public UnitAnimal {
 public:
  UnitTiger* as_tiger() override { return this; }
};
