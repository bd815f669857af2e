/*
 * Copies what is needed to place an item again, with the custom name as a string of its own that
 * outlives the item.
 */
#include "game/view/item_snapshot.h"

#include "game/objects/item.h"

ItemSnapshot ItemSnapshot::of(const Item& item) {
  ItemSnapshot s;
  s.has_name = item.custom_name != nullptr;
  if (s.has_name) s.name = item.custom_name;
  s.type = item.type;
  s.facing = item.direction;
  s.x = item.x1;
  s.y = item.z1;
  s.texture = item.face;
  s.height_offset = item.height_offset;
  s.damage = item.damage;
  return s;
}
