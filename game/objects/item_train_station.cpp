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

void ItemTrainStation::attach_piece_after(std::int32_t item_id, std::int32_t after) {
  attach_piece(item_id);
  if (pieces.empty() || pieces.back() != item_id) return;
  pieces.pop_back();
  const auto at = std::find(pieces.begin(), pieces.end(), after);
  pieces.insert(at == pieces.end() ? pieces.begin() : at + 1, item_id);
}
