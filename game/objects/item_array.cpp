/*
 * Files items under their slot ids, destroys them again, and runs the wear and statistics passes
 * over the occupied slots.
 */
#include "game/objects/item_array.h"

#include "game/objects/item_hooks.h"
#include "game/zoo/item_list_watch.h"

ItemArray item_array;

std::int32_t ItemArray::add(Item* item) {
  item->item_id = slots.add(item);
  return item->item_id;
}

std::int32_t ItemArray::create(std::int16_t zoo, std::int16_t type, std::uint8_t direction, std::int16_t x,
                               std::int16_t z) {
  Item* item = create_item(type);
  // Filed before it is placed, so the item already knows its item_id while place runs.
  const std::int32_t id = add(item);
  item->place(zoo, type, direction, x, z);
  return id;
}

void ItemArray::remove(std::int32_t id) {
  item_list_watch_touch();
  Item* item = slots.get(id);
  slots.remove(id);
  delete item;
}

void ItemArray::clear() {
  item_list_watch_touch();
  // Each item goes through remove, which deletes it; slots.clear alone comes after the items are
  // gone.
  for (std::int32_t id = slots.size(); id >= 1; --id)
    if (!slots.is_free(id)) remove(id);
  slots.clear();
}

void ItemArray::update_wear_all() {
  bool marked = false;
  for (std::int32_t id = slots.size(); id >= 1; --id) {
    if (Item* item = slots.get(id)) {
      item->update_wear();
      if (item->flags & ITEM_MARKED_FOR_REMOVAL) marked = true;
    }
  }
  // One revalidation after the walk serves however many items were marked.
  if (marked) item_hooks().revalidate_all_zoos();
}

void ItemArray::reset_all_period_stats() {
  for (std::int32_t id = slots.size(); id >= 1; --id)
    if (Item* item = slots.get(id)) item->reset_period_stats();
}
