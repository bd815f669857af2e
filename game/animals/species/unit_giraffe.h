#pragma once
// The giraffe's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitGiraffe : public UnitAnimal {
 public:
  UnitGiraffe* as_giraffe() override { return this; }
};
