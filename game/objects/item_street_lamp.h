#pragma once
// A street lamp (item kind 110). So far it answers its kind's query; its own
// behaviour joins it with the item kinds.
#include "game/objects/item.h"

class ItemStreetLamp : public Item {
 public:
  ItemStreetLamp* as_street_lamp() override { return this; }
};
