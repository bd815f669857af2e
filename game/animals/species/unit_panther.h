#pragma once
// The panther's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitPanther : public UnitAnimal {
 public:
  UnitPanther* as_panther() override { return this; }
};

// The panther's tasks replace their placeholders; run by register_species_tasks.
void register_panther_tasks();
