#pragma once
// The mandrill's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitMandrill : public UnitAnimal {
 public:
  UnitMandrill* as_mandrill() override { return this; }
};
