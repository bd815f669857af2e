#pragma once
// The frame of the panther's tasks.
//
// panther_tasks_rest.cpp: sleeping on a tree, stretching and lying idle;
// panther_tasks_pair.cpp: the mother and her cub, the chase and its fight;
// panther_tasks_toys.cpp: the cat rock, scratching post, artificial prey
// and boomer ball of its cage.
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_panther.h"

using PantherTask = SpeciesTask<UnitPanther, &Unit::as_panther>;

void register_panther_rest_tasks();
void register_panther_pair_tasks();
void register_panther_toy_tasks();
