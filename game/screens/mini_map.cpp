/*
 * Holds the one mini map and sets its flag when the terrain picture is out of date.
 */
#include "game/screens/mini_map.h"

MiniMap mini_map;

void MiniMap::mark_terrain_changed() { terrain_changed = true; }
