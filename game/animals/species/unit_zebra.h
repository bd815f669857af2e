#pragma once
// The zebra's species class: its own fields, overrides and type query.
#include "game/animals/animal_reserved_block.h"

// Its 4 saved bytes are held as stored until its own fields land.
class UnitZebra : public UnitReservedBlockAnimal<4> {
 public:
  UnitZebra* as_zebra() override { return this; }
};
