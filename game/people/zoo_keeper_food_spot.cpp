// Food turned the first way it fits can have its eating places on the fence
// or an item (in a corner, along the fence), and the keepers count what lies
// in an enclosure as eaten: its animals starved beside it. So the food goes
// down turned so that its eaters have a place to eat at, and the keeper
// looks for a spot where it can be.
#include "game/people/zoo_keeper_food_spot.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

constexpr int FOOD_DIRECTIONS[] = {6, 4, 2, 0};

struct Footprint {
  int x1, z1, x2, z2;
  bool covers(int x, int z) const { return x >= x1 && x <= x2 && z >= z1 && z <= z2; }
};

// The animal may stand on the place's cells: in its enclosure, clear of
// items and the food itself, on ground it walks.
bool place_is_ground(Zoo& map, UnitAnimal& animal, const ItemPart& place, const Footprint& food, std::int16_t area) {
  for (int z = place.z; z < place.z + animal.size; ++z)
    for (int x = place.x; x < place.x + animal.size; ++x) {
      if (!map.in_map(x, z) || food.covers(x, z)) return false;
      const ZooCell& cell = *map.cell(x, z);
      if (cell.area_id() != area || cell.occupancy_value() == OCCUPANCY_ITEM || !animal.can_enter_cell(cell))
        return false;
    }
  return true;
}

// One of the food's eating places of the animal's name and size lies on
// ground the animal stands on.
bool eats_there(Zoo& map, UnitAnimal& animal, const ItemType& type, int direction, int x, int z, std::int16_t area) {
  const Footprint food{x, z, x + type.width_for(direction) - 1, z + type.depth_for(direction) - 1};
  const char* name = needs_step::eat_point_name(animal);
  for (int g = 1; g <= type.group_count && g <= ItemType::GROUPS; ++g) {
    const std::vector<ItemPart>& parts = type.groups[static_cast<std::size_t>(g - 1)];
    for (std::size_t p = 0; p < parts.size(); ++p) {
      if (parts[p].size != animal.size || strcasecmp(parts[p].name, name) != 0) continue;
      if (place_is_ground(map, animal, type.placed_part(g, static_cast<int>(p) + 1, x, z, direction), food, area))
        return true;
    }
  }
  return false;
}

// The enclosure's animals that eat the food, and how many of them have a
// place to eat at with the food so.
struct Reach {
  int eaters = 0, reaching = 0;
};

Reach reach(Zoo& map, const Cage& cage, std::int16_t type, int direction, int x, int z) {
  const ItemType& t = item_res[type];
  Reach r;
  for (std::int32_t n = 1; n <= cage.animal_count(); ++n) {
    UnitAnimal* animal = cage.animal(n);
    const Subspecies* s = animal ? animal->subspecies_record() : nullptr;
    if (!s || s->food_index(type) == 0) continue;
    ++r.eaters;
    r.reaching += eats_there(map, *animal, t, direction, x, z, cage.area_id);
  }
  return r;
}

// A drinking place's name: the water containers' places for every kind.
bool drinking_place(const char* name) {
  return strncasecmp(name, "USE_ANIMAL_DRINK", std::strlen("USE_ANIMAL_DRINK")) == 0 ||
         strncasecmp(name, "USE_PANDA_DRINK", std::strlen("USE_PANDA_DRINK")) == 0;
}

// The food would cover a drinking place of a water container of the
// enclosure that one of its animals could drink at: in a cramped exhibit
// the keepers' food stood on a trough's places and an elephant died of
// thirst beside it.
bool covers_drinking_place(Zoo& map, const Cage& cage, const Footprint& food) {
  std::vector<Item*> near;
  map.items_in_area(near, cage.x1, cage.y1, cage.x2, cage.y2, true);
  for (Item* item : near) {
    if (item->type_codes().kind != ITEM_KIND_WATER_CONTAINER) continue;
    const ItemType& type = item->item_type();
    for (int g = 1; g <= type.group_count && g <= ItemType::GROUPS; ++g) {
      const std::vector<ItemPart>& parts = type.groups[static_cast<std::size_t>(g - 1)];
      for (std::size_t p = 0; p < parts.size(); ++p) {
        if (!drinking_place(parts[p].name)) continue;
        const ItemPart at = type.placed_part(g, static_cast<int>(p) + 1, item->x1, item->z1, item->direction);
        if (at.x <= food.x2 && at.x + parts[p].size - 1 >= food.x1 && at.z <= food.z2 && at.z + parts[p].size - 1 >= food.z1)
          return true;
      }
    }
  }
  return false;
}

}  // namespace

FoodSpot food_spot(Zoo& map, std::int16_t type, int x, int z) {
  FoodSpot spot;
  const Cage* cage = map.in_map(x, z) ? map.cage_array.get(map.cell(x, z)->area_id()) : nullptr;
  int best = -1;
  for (const int direction : FOOD_DIRECTIONS) {
    if (!map.can_place_in_area(type, direction, x, z, false, nullptr)) continue;
    const ItemType& t = item_res[type];
    if (cage && covers_drinking_place(map, *cage, {x, z, x + t.width_for(direction) - 1, z + t.depth_for(direction) - 1}))
      continue;
    const Reach r = cage ? reach(map, *cage, type, direction, x, z) : Reach{};
    if (r.reaching <= best) continue;
    best = r.reaching;
    spot = {direction, r.eaters > 0 && r.reaching == r.eaters};
    if (spot.reachable) break;
  }
  return spot;
}
