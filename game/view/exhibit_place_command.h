#pragma once
// The undo record of placing an exhibit design: the corners under it as
// they were, the items it built (id and creation stamp), and its two costs,
// the terrain expense and the items' move from cash to asset value (the base
// cost stays unused).
#include <cstdint>
#include <vector>

#include "game/view/zoo_command.h"
#include "game/zoo/zoo_cell.h"

class Item;
class Zoo;

class ExhibitPlaceCommand : public ZooCommand {
 public:
  explicit ExhibitPlaceCommand(Zoo& zoo);

  // Keeps the corners of the cell rectangle grown by one (cut to the map):
  // height and terrain type.
  void keep_terrain(int x1, int y1, int x2, int y2);
  void add_placed_item(const Item& item);
  std::int32_t placed_count() const { return static_cast<std::int32_t>(placed.size()); }

  // Removes the items still standing (those the map lets go), puts the
  // corners back, runs the recalculations over the area and books both costs
  // back.
  void undo() override;

  struct Placed {
    std::int32_t id;
    std::int32_t stamp;
  };
  std::int16_t zoo_id;
  ActionCost terrain_cost;  // the second cost: the terrain work, category 8
  ActionCost item_cost;     // the third cost: the transfer of the items' price
  int corner_x1 = 0, corner_y1 = 0, corner_x2 = -1, corner_y2 = -1;  // kept corners, inclusive
  std::vector<ZooCorner> kept;  // row by row
  std::vector<Placed> placed;
};
