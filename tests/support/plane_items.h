#pragma once
// Items for the drawn-plane tests: a type row filled in by hand and an item
// filed straight into a zoo, without the placement rules.
#include <cstdint>
#include <cstring>

#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/zoo/zoo.h"

// Type `index` named `name`, of the kind and class, the rest at its defaults.
inline ItemType& define_item_type(std::int16_t index, const char* name, std::int16_t kind, std::int16_t item_class) {
  item_res.kinds[std::size_t(kind)].id = kind;
  item_res.kinds[std::size_t(kind)].item_class = item_class;
  ItemType& t = item_res.types[std::size_t(index)];
  t.set_defaults();
  std::strcpy(t.name, name);
  t.id = index;
  t.kind = kind;
  t.item_class = item_class;
  return t;
}

// An item of the type on cells (x1, z1)..(x2, z2), registered with the zoo.
template <class T = Item>
T* put_item(Zoo& zoo, std::int16_t type, int x1, int z1, int x2, int z2, int direction) {
  auto* item = new T;
  item->type = type;
  item->zoo_id = zoo.id;
  item->direction = static_cast<std::uint8_t>(direction);
  item->x1 = static_cast<std::int16_t>(x1);
  item->z1 = static_cast<std::int16_t>(z1);
  item->x2 = static_cast<std::int16_t>(x2);
  item->z2 = static_cast<std::int16_t>(z2);
  item_array.add(item);
  zoo.register_item(*item);
  return item;
}
