/*
 * Records what placing a design changes and reverses it. keep_terrain must run before the corners
 * are altered, and add_placed_item once an item has its id and stamp. The undo removes the items,
 * restores the corners, recalculates the area and then refunds.
 */
#include "game/view/exhibit_place_command.h"

#include <algorithm>

#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

ExhibitPlaceCommand::ExhibitPlaceCommand(Zoo& zoo) : ZooCommand(ZOO_COMMAND_EXHIBIT_PLACE), zoo_id(zoo.id) {}

void ExhibitPlaceCommand::keep_terrain(int x1, int y1, int x2, int y2) {
  Zoo* zoo = zoo_array.get(zoo_id);
  kept.clear();
  if (!zoo) return;
  // Cells x1 to x2 touch corners x1 to x2 + 1, and one more is kept on each side: cells 10 to 12
  // keep corners 9 to 14. The upper limit is width itself, since a row has one more corner than
  // cells.
  corner_x1 = std::max(x1 - 1, 0), corner_y1 = std::max(y1 - 1, 0);
  corner_x2 = std::min(x2 + 2, int(zoo->width)), corner_y2 = std::min(y2 + 2, int(zoo->height));
  for (int j = corner_y1; j <= corner_y2; ++j)
    for (int i = corner_x1; i <= corner_x2; ++i) kept.push_back(*zoo->corner(i, j));
}

void ExhibitPlaceCommand::add_placed_item(const Item& item) { placed.push_back({item.item_id, item.placed_time}); }

void ExhibitPlaceCommand::undo() {
  Zoo* zoo = zoo_array.get(zoo_id);
  if (!zoo) return;
  for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
    Item* item = item_array.get(p->id);
    // If the stamp differs, the id now belongs to another item, which is left standing.
    if (item && item->placed_time == p->stamp && zoo->can_remove_item(*item, false))
      zoo->remove_item(*item, false, false, true);
  }
  // Only the height and the terrain type come back; the flags stay the map's.
  const bool fits = corner_x2 <= zoo->width && corner_y2 <= zoo->height &&
                    kept.size() == std::size_t(corner_x2 - corner_x1 + 1) * std::size_t(corner_y2 - corner_y1 + 1);
  // If no terrain was kept, the rectangle runs from 0 to -1, the expected size is 0 and the loops
  // do nothing.
  if (fits) {
    std::size_t k = 0;
    for (int j = corner_y1; j <= corner_y2; ++j)
      for (int i = corner_x1; i <= corner_x2; ++i, ++k) {
        ZooCorner& c = *zoo->corner(i, j);
        c.z = kept[k].z;
        c.set_terrain_type(kept[k].terrain_type());
      }
  }
  const int x1 = corner_x1, y1 = corner_y1;
  // Back from corners to cells, whose last index is width - 1 or height - 1.
  const int x2 = std::min(corner_x2, zoo->width - 1), y2 = std::min(corner_y2, zoo->height - 1);
  if (x1 <= x2 && y1 <= y2) {
    zoo->recal_everything_after_adjust_z(x1, y1, x2, y2, true);
    zoo->invalidate_area(x1, y1, x2, y2, 7);
  }
  zoo->invalidate_fence_plane();
  terrain_cost.refund(zoo, x1, y1, x2, y2, false, false);
  item_cost.refund(zoo, x1, y1, x2, y2, false, false);
  // Passing the item amount negated adds it: 200 for terrain and 300 for items show 500.
  show_net_refund(terrain_cost, -item_cost.amount, x1, y1, x2, y2);
}
