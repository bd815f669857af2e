#pragma once
// The undo record of a boat ride's track: a copy of its pieces taken when
// the command is made and the bridges removed with pieces since, so that
// one undo puts the track, its channel and the bridges back.
#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/boat_track.h"
#include "game/view/zoo_command.h"

class Item;
class ItemBoatRide;

class ShapedItemCommand : public ZooCommand {
 public:
  struct Bridge {
    bool has_name = false;
    std::string name;
    std::int16_t type = 0;
    std::uint8_t facing = 0;
    std::int16_t x = 0, y = 0;  // top-left tile
    float height_offset = 0.0f;
    std::int16_t texture = 0;
  };

  explicit ShapedItemCommand(ItemBoatRide& ride);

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
