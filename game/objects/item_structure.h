#pragma once
// A structure that units walk on (a type with a walkable model). So far it answers its kind's query; its own
// behaviour joins it with the item kinds.
#include "game/objects/item.h"

class ItemStructure : public Item {
 public:
  ItemStructure* as_structure() override { return this; }
};
