#pragma once
// An item of kind 167. So far it answers its kind's query; its own
// behaviour joins it with the item kinds.
#include "game/objects/item.h"

class ItemKind167 : public Item {
 public:
  ItemKind167* as_kind_167() override { return this; }
};
