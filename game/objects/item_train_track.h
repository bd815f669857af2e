#pragma once
// A piece of train track (item kind 89): knows its station, whose path it
// rebuilds when its height changes.
#include <cstdint>

#include "game/objects/item.h"

class ItemTrainTrack : public Item {
 public:
  ItemTrainTrack* as_train_track() override { return this; }
  // Saved games: the item, then the station's id.
  bool write(File& file) override;
  bool read(File& file) override;
  void update_footprint() override;

  std::int32_t station_id = 0;  // item id of its station, 0 none
};
