#pragma once
// The frame of the bear's tasks and what several of them share.
//
// bear_tasks_acts.cpp: the single acts, the water-checked acts, digging and
// lying on the back; bear_tasks_items.cpp: trees, branches, barrels, posts,
// rocks and logs; bear_tasks_pairs.cpp: touching, playing, suckling and the
// play fight; bear_tasks_food.cpp: eating and fishing; bear_tasks_ice.cpp:
// the polar bear on the ice and at the drink stall.
#include <cstdint>

#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_bear.h"

using BearTask = SpeciesTask<UnitBear, &Unit::as_bear>;

namespace bear_step {
// Ice: the polar bear's ground, terrain class 7 or 14.
bool is_ice(std::int16_t terrain_class);
// The dig test of the subspecies: 2 and 3 on class 1, the polar bear on
// ice; `any_other` answers for every other subspecies.
bool diggable(std::int16_t subspecies, std::int16_t terrain_class, bool any_other);
// Every corner of the tiles x1..x2, z1..z2 (inclusive) that lies on the
// map is ice.
bool ice_between(UnitBear& bear, std::int32_t x1, std::int32_t z1, std::int32_t x2, std::int32_t z2);
// The order with the task's argument as its parameter.
void order_with_argument(UnitBear& bear, const char* name);
// Releases the bear's use points and drops what it carries.
void let_go(UnitBear& bear);
}  // namespace bear_step

void register_bear_act_tasks();
void register_bear_item_tasks();
void register_bear_pair_tasks();
void register_bear_food_tasks();
void register_bear_ice_tasks();
