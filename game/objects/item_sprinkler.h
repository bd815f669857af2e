#pragma once
// A sprinkler (item kind 152). So far it answers its kind's query; its own
// behaviour joins it with the item kinds.
#include "game/objects/item.h"

class ItemSprinkler : public Item {
 public:
  ItemSprinkler* as_sprinkler() override { return this; }
};
