#pragma once
// An exhibit marker (item kind 51). So far it answers its kind's query; its own
// behaviour joins it with the item kinds.
#include "game/objects/item.h"

class ItemKind51 : public Item {
 public:
  ItemKind51* as_kind_51() override { return this; }
};
