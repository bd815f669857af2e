/*
 * Offers food in numbered slots, each holding the id of a separate item in item_array, with 0 for
 * empty. food() checks an id before the other methods use the item, since it may be gone.
 * set_food() fills, swaps and clears slots and lowers the cage's food count when food goes. In the
 * saved form the ids follow the item's own record.
 */
#include "game/objects/item_animal_food.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/core/file.h"
#include "engine/core/byte_order.h"
#include "engine/core/read_stream.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/zoo/zoo.h"

ItemAnimalFood::~ItemAnimalFood() {
  // Left behind, the food would wear and be saved for ever with nobody to clear it.
  for (std::uint32_t& id : slots) {
    // An id whose item is already gone is only zeroed, not removed a second time.
    if (food(static_cast<int>(&id - slots))) item_array.remove(static_cast<std::int32_t>(id));
    id = 0;
  }
}

Item* ItemAnimalFood::food(int slot) const {
  // Ids above INT32_MAX, which a saved file could hold, would turn negative in the cast.
  if (slot < 0 || slot >= SLOTS || slots[slot] == 0 || slots[slot] > INT32_MAX) return nullptr;
  const auto id = static_cast<std::int32_t>(slots[slot]);
  return item_array.is_free(id) ? nullptr : item_array.get(id);
}

int ItemAnimalFood::filled_slots() const {
  int filled = 0;
  for (int s = 0; s < SLOTS; ++s) filled += food(s) ? 1 : 0;
  return filled;
}

void ItemAnimalFood::lower_cage_food() const {
  Zoo* z = const_cast<ItemAnimalFood*>(this)->zoo();
  // Area 0 means there is no cage to update, and the count stops at 0.
  if (!z || !z->in_map(x1, z1)) return;
  const std::uint16_t area = z->cell(x1, z1)->area_id();
  Cage* cage = area ? z->cage_array.get(area) : nullptr;
  if (cage && cage->food_count > 0) --cage->food_count;
}

void ItemAnimalFood::set_food(int slot, std::int16_t food_type) {
  if (slot < 0 || slot >= SLOTS) return;
  Item* current = food(slot);
  // Setting the type already present keeps the item as it is; type 0 always goes on to clear the
  // slot.
  if (food_type != 0 && current && current->type == food_type) return;
  if (current) {
    lower_cage_food();
    // The actor has to go first, because the item is given up by the next call.
    current->remove_from_scene(true);
    item_array.remove(static_cast<std::int32_t>(slots[slot]));
  }
  slots[slot] = 0;  // also forgets an id whose item is gone
  if (food_type < 1 || food_type > item_res.count()) return;
  slots[slot] = static_cast<std::uint32_t>(item_array.create(zoo_id, food_type, direction, 0, 0));
}

// When no part of the group has the given size, x and y are left untouched, so the caller must set
// them beforehand.
void ItemAnimalFood::food_position(std::int16_t& x, std::int16_t& y, int slot, int size) const {
  const ItemType& t = item_type();
  const int group = slot + 1;
  if (group < 1 || group > ItemType::GROUPS) return;
  const int parts = static_cast<int>(t.groups[group - 1].size());
  for (int n = 1; n <= parts; ++n) {
    const ItemPart p = t.placed_part(group, n, x1, z1, direction);
    if (p.size != size) continue;
    int px = p.x, py = p.z;
    // Each slot turns the side by two of the eight directions: direction 2 with slot 1 gives 4,
    // which moves x up by size. Odd directions move nothing.
    switch ((direction + 2 * slot) % 8) {
      case 0: px -= size; break;
      case 2: py -= size; break;
      case 4: px += size; break;
      case 6: py += size; break;
      default: break;
    }
    x = static_cast<std::int16_t>(px);
    y = static_cast<std::int16_t>(py);
    return;
  }
}

bool ItemAnimalFood::is_slot_blocked(int slot) const {
  const ItemType& t = item_type();
  const int group = slot + 1;
  Zoo* z = const_cast<ItemAnimalFood*>(this)->zoo();
  if (group < 1 || group > ItemType::GROUPS || !z) return false;
  const bool in_area = z->in_map(x1, z1) && z->cell(x1, z1)->area_id() != 0;
  // Kinds with this flag count as unblocked outside any area, whatever stands there.
  if ((kind_info().flags & 0x04) && !in_area) return false;
  const int parts = static_cast<int>(t.groups[group - 1].size());
  for (int n = 1; n <= parts; ++n) {
    const ItemPart p = t.placed_part(group, n, x1, z1, direction);
    if (p.free_for_overlap) continue;
    // The last cell is inclusive: a part at x = 5 of size 2 covers cells 5 and 6. Reaching past
    // the map's edge counts as blocked.
    const int last_x = p.x + p.size - 1, last_y = p.z + p.size - 1;
    if (p.x < 0 || p.z < 0 || last_x >= z->width || last_y >= z->height) return true;
    for (int cy = p.z; cy <= last_y; ++cy)
      for (int cx = p.x; cx <= last_x; ++cx)
        if (z->cell(cx, cy)->occupancy_value() == OCCUPANCY_ITEM) return true;
  }
  return false;
}

void ItemAnimalFood::update_wear() {
  for (int s = 0; s < SLOTS; ++s) {
    const Item* f = food(s);
    // Food marked for removal stays while any use point is taken; asking for user 0 finds the
    // first one in any group.
    if (f && use_point_user(0) == 0 && (f->flags & ITEM_MARKED_FOR_REMOVAL)) set_food(s, 0);
  }
  Item::update_wear();
}

// The ids stay in their slots; only the actors go here, and the destructor removes the items.
void ItemAnimalFood::remove_from_scene(bool fade) {
  for (int s = 0; s < SLOTS; ++s) {
    if (Item* f = food(s)) {
      lower_cage_food();
      f->remove_from_scene(fade);
    }
  }
  Item::remove_from_scene(fade);
}

// --- saved form ---

bool ItemAnimalFood::write(File& file) { return Item::write(file) && write_slots(file); }

bool ItemAnimalFood::read(File& file) {
  if (!Item::read(file)) return false;
  ReadStream stream;
  return stream.attach_file(file) && read_slots(stream);
}

bool ItemAnimalFood::write_slots(File& file) const {
  std::uint8_t b[4 * SLOTS];
  // Writing through put_u32 fixes the byte order, so the file does not depend on the machine's
  // own.
  for (int i = 0; i < SLOTS; ++i) byte_order::put_u32(b + 4 * i, slots[i]);
  return file.write(b, sizeof b);
}

bool ItemAnimalFood::read_slots(ReadStream& stream) {
  std::uint8_t b[4 * SLOTS] = {};
  // A short read fails before any slot is changed.
  if (!stream.read(b, sizeof b) || stream.ended_early()) return false;
  for (int i = 0; i < SLOTS; ++i) slots[i] = byte_order::get_u32(b + 4 * i);
  return true;
}
