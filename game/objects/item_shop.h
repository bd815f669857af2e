#pragma once
// A shop or stall. So far it holds its sale entries, the slots in sale_array
// of what it offers; serving visitors comes with the shops.
#include <cstdint>

#include "engine/core/dyn_array.h"
#include "game/objects/item.h"

struct GoodsSale;

class ItemShop : public Item {
 public:
  ItemShop* as_shop() override { return this; }

  std::int32_t sale_count() const { return sales.count(); }
  // The entry of list element n (from 1); null when none.
  GoodsSale* sale(std::int32_t n) const;
  // Lists an entry by its slot in sale_array.
  void add_sale_slot(std::int16_t slot) { sales.add(&slot); }

 private:
  DynArray sales{2, 8};
};
