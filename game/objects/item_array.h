#pragma once
// Every item of the game, an item's id being its slot. The item factory that
// creates and frees the items comes with the item base; until then the array
// only files the items it is given.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "game/objects/item.h"

class ItemArray {
 public:
  ItemArray() : slots(200) {}

  // Files the item in a free slot and gives it that id.
  std::int32_t add(Item* item);
  // Empties the item's slot; the item itself is the caller's.
  void remove(std::int32_t id) { slots.remove(id); }
  // Null when the slot is empty.
  Item* get(std::int32_t id) const { return slots.get(id); }
  bool is_free(std::int32_t id) const { return slots.is_free(id); }
  void clear() { slots.clear(); }

 private:
  PointerSlots<Item> slots;
};

extern ItemArray item_array;
