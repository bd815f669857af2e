#pragma once
// The panda's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitPanda : public UnitAnimal {
 public:
  UnitPanda* as_panda() override { return this; }
};
