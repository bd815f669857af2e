#pragma once
// Animal food put out in an exhibit (item kind 179). So far it answers its kind's query; its own
// behaviour joins it with the item kinds.
#include "game/objects/item.h"

class ItemAnimalFood : public Item {
 public:
  ItemAnimalFood* as_animal_food() override { return this; }
};
