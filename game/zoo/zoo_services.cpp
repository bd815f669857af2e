// One-line services of other objects kept with the zoo code.
#include "game/objects/item_boat_ride.h"
#include "game/screens/mini_map.h"
#include "game/zoo/id_list.h"

MiniMap mini_map;

void MiniMap::mark_terrain_changed() { terrain_changed = true; }

void ItemBoatRide::add_bridge(std::int32_t item_id) { add_id(bridges, item_id); }
void ItemBoatRide::remove_bridge(std::int32_t item_id) { remove_last_id(bridges, item_id); }
