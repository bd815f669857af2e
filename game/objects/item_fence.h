#pragma once
// A fence piece or post (item kinds 42 and 43). So far it answers its kind's query; its own
// behaviour joins it with the item kinds.
#include "game/objects/item.h"

class ItemFence : public Item {
 public:
  ItemFence* as_fence() override { return this; }
};
