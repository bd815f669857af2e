#pragma once
// A piece of train track (item kind 89). So far it answers its kind's query
// and knows its station; its own behaviour joins it with the item kinds.
#include <cstdint>

#include "game/objects/item.h"

class ItemTrainTrack : public Item {
 public:
  ItemTrainTrack* as_train_track() override { return this; }

  std::int32_t station_id = 0;  // item id of its station, 0 none
};
