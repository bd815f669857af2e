#pragma once
// The leopard's species class: its own fields, overrides and type query.
#include "game/animals/UAnimal.h"

class UnitLeopard : public UnitAnimal {
 public:
  UnitLeopard* as_leopard() override { return this; }
};

// The leopard's tasks replace their placeholders; run by register_species_tasks.
void register_leopard_tasks();
