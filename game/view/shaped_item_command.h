#pragma once
// The undo record of a boat ride's track: a copy of its pieces taken when
// the command is made and the bridges removed with pieces since, so that
// one undo puts the track, its channel and the bridges back.
#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/boat_track.h"
#include "game/view/item_snapshot.h"
#include "game/view/zoo_command.h"

class Item;
class ItemBoatRide;

class ShapedItemCommand : public ZooCommand {
 public:
  using Bridge = ItemSnapshot;  // its damage is not put back

  explicit ShapedItemCommand(ItemBoatRide& ride);
  // An empty record of the ride, for a saved game to fill.
  ShapedItemCommand(std::int16_t zoo, std::int16_t ride);

  // Records a bridge before the ride demolishes it.
  Bridge& add_item_snapshot(const Item& item);
  // Restores the ride's pieces, digs the pieces that changed, re-creates the
  // bridges and books both costs back. Nothing when the ride is gone.
  void undo() override;

  ActionCost write_off;  // the second cost: category 7 loss of removed bridges
  BoatTrack pieces;
  std::int16_t zoo_id = 0;
  std::int16_t ride_id = 0;
  std::vector<Bridge> bridges;
};
