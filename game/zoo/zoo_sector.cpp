/*
 * Keeps the two id lists of a bucket and raises one epoch, shared by all buckets, on each change,
 * so a changed value tells that some bucket was touched.
 */
#include "game/zoo/zoo_sector.h"

#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/zoo/id_list.h"
#include "game/zoo/sector_watch.h"

std::uint64_t sector_watch_epoch = 0;

namespace {
bool is_solid(const Item& item) { return (item.type_codes().kind_flags & ITEM_KIND_LIST) != 0; }
}  // namespace

void ZooSector::add_item(const Item& item) {
  add_id(list(is_solid(item)), item.item_id);
  ++sector_watch_epoch;
}

void ZooSector::remove_item(const Item& item) {
  remove_last_id(list(is_solid(item)), item.item_id);
  // Raised even when the id was not in the list.
  ++sector_watch_epoch;
}

Item* ZooSector::item(std::int32_t n, bool solid) const {
  // Elements count from 1, so 0 and count + 1 give null.
  if (n < 1 || n > list(solid).count()) return nullptr;
  return item_array.get(item_id(n, solid));
}

void ZooSector::clear() {
  ++sector_watch_epoch;
  solid_items.clear();
  other_items.clear();
}

bool ZooSector::write(File& file) const { return solid_items.write(file) && other_items.write(file); }

bool ZooSector::read(File& file) {
  // Read into locals, so a failure in the second list cannot leave the first replaced.
  DynArray solid(4, 10), other(4, 10);
  if (!solid.read(file) || !other.read(file)) return false;
  ++sector_watch_epoch;
  solid_items = std::move(solid);
  other_items = std::move(other);
  return true;
}
