#pragma once
// The komodo dragon's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitKomodoDragon : public UnitAnimal {
 public:
  UnitKomodoDragon* as_komodo_dragon() override { return this; }
};
