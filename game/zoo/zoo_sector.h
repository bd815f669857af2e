#pragma once
// The item bucket of 8 x 8 map cells: the ids of the items whose footprint
// touches it, solid ones (kind footprint flag 1) apart from the others, so
// that finding what stands in a rectangle looks at a few buckets only.
#include <cstdint>

#include "engine/core/dyn_array.h"

class File;
class Item;

class ZooSector {
 public:
  static constexpr int SHIFT = 3;  // 8 cells a side

  ZooSector() : solid_items(4, 10), other_items(4, 10) {}

  // Into the solid or the other list, by the item's kind footprint flag 1.
  void add_item(const Item& item);
  // The last entry equal to the item's id goes; nothing when absent.
  void remove_item(const Item& item);
  // Element n from 1 of the chosen list, from item_array; null when none.
  Item* item(std::int32_t n, bool solid) const;
  std::int32_t item_count(bool solid) const { return list(solid).count(); }
  std::int32_t item_id(std::int32_t n, bool solid) const {
    return static_cast<std::int32_t>(list(solid).get_word(n));
  }
  void clear();

  // Saved games: the two lists as DynArray images, solid first. A damaged
  // list fails the read and leaves the bucket as it was.
  bool write(File& file) const;
  bool read(File& file);

 private:
  DynArray& list(bool solid) { return solid ? solid_items : other_items; }
  const DynArray& list(bool solid) const { return solid ? solid_items : other_items; }

  DynArray solid_items;
  DynArray other_items;
};
