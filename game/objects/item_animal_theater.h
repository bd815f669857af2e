#pragma once
// The animal theater (item kind 90). So far it answers its kind's query; its own
// behaviour joins it with the item kinds.
#include "game/objects/item.h"

class ItemAnimalTheater : public Item {
 public:
  ItemAnimalTheater* as_animal_theater() override { return this; }
};
