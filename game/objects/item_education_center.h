#pragma once
// An education center (item kind 122). So far it answers its kind's query; its own
// behaviour joins it with the item kinds.
#include "game/objects/item.h"

class ItemEducationCenter : public Item {
 public:
  ItemEducationCenter* as_education_center() override { return this; }
};
