// A zoo keeper's assigned exhibits (unit_staff.h): the exhibit items that
// stand for them, in the order the player added them.
#include <algorithm>

#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/people/staff_kinds.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_cell.h"

// Keeps a keeper's exhibits as a list of item ids and looks the items up again on each call, so a
// lookup can come back null. Positions count from 1, which leaves 0 free to mean "not on the
// list".
Item* UnitZooKeeper::assignment(std::int32_t i) const {
  if (i < 1 || i > assignment_count()) return nullptr;
  return item_array.get(assignments[static_cast<std::size_t>(i - 1)]);
}

std::int32_t UnitZooKeeper::assignment_index(const Item& item) const {
  const auto at = std::find(assignments.begin(), assignments.end(), item.item_id);
  return at == assignments.end() ? 0 : static_cast<std::int32_t>(at - assignments.begin()) + 1;
}

void UnitZooKeeper::add_assignment(const Item& item) { assignments.push_back(item.item_id); }

void UnitZooKeeper::remove_assignment(const Item& item) {
  // Index 0 tests as false, so an item that is not listed changes nothing; index 3 erases begin()
  // + 2.
  if (const std::int32_t i = assignment_index(item)) assignments.erase(assignments.begin() + (i - 1));
}

Item* UnitZooKeeper::assigned_item_in_cage(const Cage* enclosure) const {
  if (!enclosure) return nullptr;
  // Runs from the newest entry to the oldest, so the later one wins when two lie in the same
  // enclosure.
  for (std::int32_t i = assignment_count(); i >= 1; --i) {
    Item* item = assignment(i);
    if (!item || item->zoo_id != zoo_index) continue;
    const Zoo* map = zoo_array.get(item->zoo_id);
    if (map && map->in_map(item->x1, item->z1) && map->cell(item->x1, item->z1)->area_id() == enclosure->area_id)
      return item;
  }
  return nullptr;
}
