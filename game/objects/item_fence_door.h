#pragma once
// A door in a fence (item kind 44). So far only its kind; the sides it joins
// and its opening come with the fences.
#include "game/objects/item.h"

class ItemFenceDoor : public Item {
 public:
  ItemFenceDoor* as_fence_door() override { return this; }
};
