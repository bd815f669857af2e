#pragma once
// The koala's species class: its own fields, overrides and type query.
#include "game/animals/animal_riding.h"

class UnitKoala : public UnitRidingAnimal {
 public:
  UnitKoala() : UnitRidingAnimal(RIDER_KOALA) {}
  // Its block (the tree and climbing fields before the links) comes with
  // the koala's own behaviour; until then it saves the animal's state only.
  int own_block_size() const override { return 0; }
  UnitKoala* as_koala() override { return this; }
};
