// Items a unit carries (a keeper's bucket, a baby's bottle): made for the
// unit, hung on a place of its model and deleted when dropped. A unit
// carries at most three.
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/unit.h"

// Maps a single attach bit to a place of the model: 4 gives 9. Bits are not combined here, so 3,
// like any other value, gives 0.
std::int32_t Unit::attach_place(std::uint8_t attach_bit) {
  switch (attach_bit) {
    case 1: return 2;
    case 2: return 3;
    case 4: return 9;
    case 8: return 5;
    case 16: return 6;
    case 32: return 8;
    case 64: return 10;
    default: return 0;
  }
}

void Unit::carry_new_item(std::int16_t item_type, std::uint8_t attach_bit, bool flag, const Vector& offset,
                          const Vector& rotation) {
  if (carried_count < 0 || carried_count >= MAX_CARRIED) return;  // a fourth is refused
  // The item is created before it is counted; when none comes back, the list stays as it was.
  const std::int32_t item_id = item_array.create(zoo_index, item_type, 0, tile_x, tile_z);
  Item* item = item_array.get(item_id);
  if (!item) return;
  if (!flag) item->flags |= ITEM_NOT_PLACED_BY_PLAYER;
  else item->flags &= static_cast<std::uint8_t>(~ITEM_NOT_PLACED_BY_PLAYER);
  item->attach_to_owner(this, attach_place(attach_bit), offset, rotation);
  carried[carried_count++] = CarriedItem{attach_bit, item_id};
}

void Unit::drop_carried_item(Item& item, bool fade) {
  // The id is copied first because the item must not be read once item_array has removed it.
  const std::int32_t item_id = item.item_id;
  item.remove_from_scene(fade);
  item_array.remove(item_id);
  for (int i = 0; i < carried_count; ++i) {
    if (carried[i].item_id != item_id) continue;
    // Closes the gap so the entries stay packed and in order: dropping the first of A, B, C leaves
    // B, C and a cleared third place. An item that is not in the list is still taken from the
    // scene and the array.
    for (int k = i; k + 1 < carried_count; ++k) carried[k] = carried[k + 1];
    carried[--carried_count] = CarriedItem{};
    return;
  }
}

namespace {

// Drops, last to first, the carried items the test picks. An entry whose
// item is gone is forgotten.
template <class Pick>
void drop_where(Unit& unit, bool fade, Pick pick) {
  // Going down keeps the walk right while entries shift: those moved into place i come from above
  // it and were already tested.
  for (int i = unit.carried_count - 1; i >= 0; --i) {
    if (i >= unit.carried_count) continue;
    const CarriedItem entry = unit.carried[i];
    Item* item = item_array.get(entry.item_id);
    if (!item) {
      for (int k = i; k + 1 < unit.carried_count; ++k) unit.carried[k] = unit.carried[k + 1];
      unit.carried[--unit.carried_count] = CarriedItem{};
      continue;
    }
    if (pick(entry, *item)) unit.drop_carried_item(*item, fade);
  }
}

}  // namespace

void Unit::drop_carried_items(bool fade) {
  drop_where(*this, fade, [](const CarriedItem&, Item&) { return true; });
}

// One shared bit is enough: mask 3 drops the entries attached with 1 and those attached with 2.
void Unit::drop_carried_items_of_attach(std::uint8_t mask, bool fade) {
  drop_where(*this, fade, [mask](const CarriedItem& e, Item&) { return (e.attached & mask) != 0; });
}

void Unit::drop_carried_items_of_type(std::int16_t item_type, bool fade) {
  drop_where(*this, fade, [item_type](const CarriedItem&, Item& item) { return item.type == item_type; });
}

void Unit::drop_carried_items_of_kind(std::int16_t kind, bool fade) {
  drop_where(*this, fade, [kind](const CarriedItem&, Item& item) { return item.type_codes().kind == kind; });
}

void Unit::drop_carried_items_of_class(std::int16_t item_class, bool fade) {
  drop_where(*this, fade,
             [item_class](const CarriedItem&, Item& item) { return item.type_codes().item_class == item_class; });
}
