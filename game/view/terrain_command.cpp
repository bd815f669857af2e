/*
 * Holds a full copy of the corner grid and exchanges it with the zoo's grid on undo. The
 * rectangle, the whole map until set_rect narrows it, limits what is redrawn and recalculated. The
 * view's stroke state is reset at the end.
 */
#include "game/view/terrain_command.h"

#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

TerrainCommand::TerrainCommand(Zoo& zoo)
    : ZooCommand(ZOO_COMMAND_TERRAIN),
      snapshot(zoo.corner_grid()),
      zoo_id(static_cast<std::int16_t>(zoo.id)),
      width(zoo.width),
      height(zoo.height),
      x2(static_cast<std::int16_t>(zoo.width - 1)),
      y2(static_cast<std::int16_t>(zoo.height - 1)) {}

void TerrainCommand::set_rect(int nx1, int ny1, int nx2, int ny2) {
  x1 = static_cast<std::int16_t>(nx1);
  y1 = static_cast<std::int16_t>(ny1);
  x2 = static_cast<std::int16_t>(nx2);
  y2 = static_cast<std::int16_t>(ny2);
}

void TerrainCommand::undo() {
  Zoo* zoo = zoo_array.get(zoo_id);
  // A grid of another size (the zoo was replaced) would be read past its end.
  if (!zoo || zoo->width != width || zoo->height != height || zoo->corner_grid().size() != snapshot.size())
    return;
  // The swap copies no corners, but it leaves the edited grid in the snapshot, so a second call
  // would bring the edit back.
  zoo->corner_grid().swap(snapshot);
  zoo->invalidate_area(x1 - 1, y1 - 1, x2 + 1, y2 + 1, 3);
  zoo->invalidate_fence_plane();
  zoo->recal_everything_after_adjust_z(x1 - 1, y1 - 1, x2 + 1, y2 + 1, true);
  const bool whole_edit = zoo_view.terrain_undo.get() == this;
  cost.refund(zoo, x1, y1, x2, y2, true, whole_edit);
  // A single stroke's cost is taken out of the whole edit's total, so undoing the whole edit later
  // does not repay it.
  if (zoo_view.terrain_undo && !whole_edit) zoo_view.terrain_undo->cost.amount -= cost.amount;
  // An inside-out rectangle, from the map size down to -1, stands for no cells touched.
  zoo_view.stroke_rect[0] = zoo->width;
  zoo_view.stroke_rect[1] = zoo->height;
  zoo_view.stroke_rect[2] = zoo_view.stroke_rect[3] = -1;
  zoo_view.stroke_work = 0.0f;
  zoo_view.stroke_painted = 0;
}
