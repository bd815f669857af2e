#pragma once
// Where a keeper's food goes down on the ground: the food's direction there,
// and whether it leaves every animal of the enclosure that eats it one of
// its eating places on ground it can stand on.
#include <cstdint>

class Zoo;

struct FoodSpot {
  int direction = -1;  // -1: the food fits in no direction
  bool reachable = false;  // each of its eaters there has a place to eat at
};

// Of the directions 6, 4, 2 and 0 the food can be placed in at the cell,
// clear of the drinking places of the enclosure's water containers, the
// first that leaves the most of the enclosure's animals that eat it a
// place to eat at (the grown and the young differ in size). Units standing
// on the places do not count: they move.
FoodSpot food_spot(Zoo& map, std::int16_t type, int x, int z);
