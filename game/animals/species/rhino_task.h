#pragma once
// The frame of the rhino's tasks.
//
// rhino_tasks.cpp: lying idle, stomping, browsing leaves and the charge;
// rhino_tasks_ground.cpp: rolling, picking at the soil and grazing on the
// ground of its cage;
// rhino_tasks_pair.cpp: the mother and her calf, the chase and its fight,
// the play fight;
// rhino_tasks_toys.cpp: the artificial prey, barrel and boomer ball.
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_rhino.h"

using RhinoTask = SpeciesTask<UnitRhino, &Unit::as_rhino>;

void register_rhino_ground_tasks();
void register_rhino_pair_tasks();
void register_rhino_toy_tasks();
