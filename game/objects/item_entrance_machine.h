#pragma once
// An entrance machine (item kind 56). So far it answers its kind's query; its own
// behaviour joins it with the item kinds.
#include "game/objects/item.h"

class ItemEntranceMachine : public Item {
 public:
  ItemEntranceMachine* as_entrance_machine() override { return this; }
};
