#include "game/objects/item_array.h"

ItemArray item_array;

std::int32_t ItemArray::add(Item* item) {
  item->item_id = slots.add(item);
  return item->item_id;
}
