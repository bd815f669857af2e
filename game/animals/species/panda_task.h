#pragma once
// The frame of the panda's tasks, and what its log, rock and eating tasks
// share: getting down from the item it sat on.
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_panda.h"

using PandaTask = SpeciesTask<UnitPanda, &Unit::as_panda>;

// A panda still up on its log or rock (off the occupancy map) is put back
// on the ground at its reserved point's cell, or beside it; then its use
// points are given back.
void panda_get_down(UnitPanda& p);
