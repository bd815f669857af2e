#pragma once
// The panda's species class: its own fields, overrides and type query.
#include "game/animals/animal_reserved_block.h"

// Its 2 saved bytes are held as stored until its own fields land.
class UnitPanda : public UnitReservedBlockAnimal<2> {
 public:
  UnitPanda* as_panda() override { return this; }
};
