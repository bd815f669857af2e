#pragma once
// The cheetah's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitCheetah : public UnitAnimal {
 public:
  UnitCheetah* as_cheetah() override { return this; }
};
