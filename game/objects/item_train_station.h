#pragma once
// A train station (item kind 88). So far it answers its kind's query and
// keeps its running flag and the ids of its track pieces; the track path,
// the train and the rest of its behaviour join it with the item kinds.
#include <cstdint>
#include <vector>

#include "game/objects/item.h"

class ItemTrainStation : public Item {
 public:
  ItemTrainStation* as_train_station() override { return this; }

  // Links a track piece to the station; detaching lets all of them go.
  void attach_piece(std::int32_t item_id);
  void detach_piece(std::int32_t item_id);
  void detach_all_pieces();
  std::int32_t piece_count() const { return static_cast<std::int32_t>(pieces.size()); }

  std::uint8_t running = 0;  // the train is out on the track

 private:
  std::vector<std::int32_t> pieces;
};
