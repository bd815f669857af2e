#include "game/units/unit.h"

#include "game/objects/item.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

Zoo* Unit::zoo() { return zoo_array.get(zoo_index); }

void Unit::recalc_z() {
  if (const Zoo* z = zoo()) world_height = z->ground_height(world_x, world_z);
}

void Unit::release_use_point(Item& item) {
  for (int group = 1; group <= Item::USE_GROUPS; ++group)
    if (item.use_point_user(group) == id) item.set_use_point_user(group, id, false);
}

Cage* Unit::cage() {
  Zoo* z = zoo();
  if (!z || !z->in_map(x, y)) return nullptr;
  return z->cage_array.get(z->cell(x, y)->area_id());
}
