#pragma once
// The ostrich's species class: its own fields, overrides and type query.
#include "game/animals/animal_reserved_block.h"

// Its 4 saved bytes are held as stored until its own fields land.
class UnitOstrich : public UnitReservedBlockAnimal<4> {
 public:
  UnitOstrich* as_ostrich() override { return this; }
};
