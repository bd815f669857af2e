#pragma once
// A train station (item kind 88). So far it answers its kind's query; its own
// behaviour joins it with the item kinds.
#include "game/objects/item.h"

class ItemTrainStation : public Item {
 public:
  ItemTrainStation* as_train_station() override { return this; }
};
