#pragma once
// A food dispenser (item kind 179): four food slots, each holding one food
// item of item_array by id. Slot n is served by the use points of
// interaction group n + 1. The dispenser owns its food items.
#include <cstdint>

#include "game/objects/item.h"

class ReadStream;

class ItemAnimalFood : public Item {
 public:
  static constexpr int SLOTS = 4;

  // Takes its food items out of item_array.
  ~ItemAnimalFood() override;
  bool write(File& file) override;
  bool read(File& file) override;
  ItemAnimalFood* as_animal_food() override { return this; }
  // Clears away spoilt food nobody is eating, then wears like any item.
  void update_wear() override;
  // Takes the food out of the scene too; the food stays in its slots.
  void remove_from_scene(bool fade) override;

  // Puts a new food item of the type in the slot (0 to 3), replacing what
  // lies there; type 0 empties it. A slot already holding that type keeps
  // its item.
  void set_food(int slot, std::int16_t food_type);
  // The food item in the slot; null when empty or when its id names no item.
  Item* food(int slot) const;
  // The slots holding food: what the cage counts as on offer.
  int filled_slots() const;
  // The cell where a unit of `size` cells stands to use the slot; outputs
  // untouched when the slot has no use point of that size.
  void food_position(std::int16_t& x, std::int16_t& y, int slot, int size) const;
  // A use point of the slot lies off the map or on a blocked cell.
  bool is_slot_blocked(int slot) const;

  // The saved block after the item's: the four slots' item ids (u32).
  bool write_slots(File& file) const;
  bool read_slots(ReadStream& stream);

  std::uint32_t slots[SLOTS] = {};

 private:
  // The cage under the dispenser has one portion of food less.
  void lower_cage_food() const;
};
