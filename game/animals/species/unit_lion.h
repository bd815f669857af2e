#pragma once
// The lion's species class: its own fields, overrides and type query.
#include "game/animals/animal_reserved_block.h"

// Its 1 saved byte are held as stored until its own fields land.
class UnitLion : public UnitReservedBlockAnimal<1> {
 public:
  UnitLion* as_lion() override { return this; }
};
