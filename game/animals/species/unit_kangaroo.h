#pragma once
// The kangaroo's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitKangaroo : public UnitAnimal {
 public:
  UnitKangaroo* as_kangaroo() override { return this; }
};
