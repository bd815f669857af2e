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
  // Piece n from 1 (its item id); 0 outside the list.
  std::int32_t piece(std::int32_t n) const {
    return n >= 1 && n <= piece_count() ? pieces[static_cast<std::size_t>(n - 1)] : 0;
  }
  // The piece goes right after `after` in the list, first when `after` is
  // the station itself or not in the list.
  void attach_piece_after(std::int32_t item_id, std::int32_t after);

  std::uint8_t running = 0;  // the train is out on the track

 private:
  std::vector<std::int32_t> pieces;
};
