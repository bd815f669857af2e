#pragma once
// A piece of train track (item kind 89). So far it answers its kind's query; its own
// behaviour joins it with the item kinds.
#include "game/objects/item.h"

class ItemTrainTrack : public Item {
 public:
  ItemTrainTrack* as_train_track() override { return this; }
};
