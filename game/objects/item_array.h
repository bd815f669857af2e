#pragma once
// Every item of the game, an item's id being its slot; the array owns them.
// It also runs the calendar's two item steps: wear every 30 game minutes and
// the monthly reset of period statistics.
#include <cstdint>

#include "engine/core/pointer_slots.h"
#include "game/objects/item.h"

// A new, unplaced item of the class its type calls for.
Item* create_item(std::int16_t type);

class ItemArray {
 public:
  ItemArray() : slots(500) {}
  ~ItemArray() { clear(); }
  ItemArray(const ItemArray&) = delete;
  ItemArray& operator=(const ItemArray&) = delete;

  // Called when the game world is cleared.
  void init() {}
  // Makes, files and places an item; its id.
  std::int32_t create(std::int16_t zoo, std::int16_t type, std::uint8_t direction, std::int16_t x, std::int16_t z);
  // Files an item made elsewhere (the saved-game loader) and gives it that id;
  // the array owns it from then on.
  std::int32_t add(Item* item);
  // Frees the slot, then destroys the item; an empty slot deletes nothing.
  void remove(std::int32_t id);
  // Null when the slot is empty.
  Item* get(std::int32_t id) const { return slots.get(id); }
  bool is_free(std::int32_t id) const { return slots.is_free(id); }
  std::int32_t size() const { return slots.size(); }
  // Removes every item, last first, and empties the array.
  void clear();

  // Every item's wear step, last first; then, when any item is marked for
  // removal, every zoo revalidates its items.
  void update_wear_all();
  void reset_all_period_stats();
  // Reads the [ITEM] settings.
  void load_settings();
  // The slots themselves, for the saved game's list of items.
  PointerSlots<Item>& slot_table() { return slots; }

 private:
  PointerSlots<Item> slots;
};

extern ItemArray item_array;
