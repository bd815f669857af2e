/*
 * Remembers an item's tile, facing and creation stamp before a move, and moves it back if the zoo
 * still accepts it there. The item is found again by id, and the stamp rules out a newer item in
 * the same slot. Track pieces and stations also get their station's path rebuilt.
 */
#include "game/view/item_move_command.h"

#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/zoo/zoo.h"

namespace {
constexpr std::int16_t CLASS_TRAIN = 21;  // track pieces and stations

// The station whose track path runs through the item; null when none.
ItemTrainStation* station_through(Item& item) {
  if (ItemTrainStation* station = item.as_train_station()) return station;
  ItemTrainTrack* piece = item.as_train_track();
  return piece ? ItemTrainStation::station_of(*piece) : nullptr;
}
}  // namespace

ItemMoveCommand::ItemMoveCommand(const Item& item)
    : ZooCommand(ZOO_COMMAND_ITEM_MOVE),
      item_id(item.item_id),
      facing(item.direction),
      x(item.x1),
      y(item.z1),
      stamp(item.placed_time) {}

void ItemMoveCommand::undo() {
  Item* item = item_id > 0 ? item_array.get(item_id) : nullptr;
  if (!item || item->placed_time != stamp) return;
  Zoo* zoo = item->zoo();
  if (!zoo) return;
  if (zoo->can_move_item(*item, facing, x, y)) zoo->move_item(*item, facing, x, y, false);
  // Reached even when the move back was refused, so the track path is rebuilt in both cases.
  if (item->item_type().item_class != CLASS_TRAIN) return;
  zoo->invalidate_track_plane();
  if (ItemTrainStation* station = station_through(*item)) station->build_track_path();
}
