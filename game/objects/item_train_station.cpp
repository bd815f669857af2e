#include "game/objects/item_train_station.h"

#include <algorithm>

#include "game/objects/item_array.h"
#include "game/objects/item_train_track.h"

void ItemTrainStation::attach_piece(std::int32_t item_id) {
  Item* item = item_array.get(item_id);
  ItemTrainTrack* track = item ? item->as_train_track() : nullptr;
  if (!track) return;
  track->station_id = this->item_id;
  pieces.push_back(item_id);
}

void ItemTrainStation::detach_piece(std::int32_t item_id) {
  const auto it = std::find(pieces.begin(), pieces.end(), item_id);
  if (it == pieces.end()) return;
  pieces.erase(it);
  if (Item* item = item_array.get(item_id))
    if (ItemTrainTrack* track = item->as_train_track()) track->station_id = 0;
}

void ItemTrainStation::detach_all_pieces() {
  while (!pieces.empty()) detach_piece(pieces.back());
}
