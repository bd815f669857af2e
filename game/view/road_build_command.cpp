/*
 * Collects the old road value of each changed block and writes the values back on undo. The
 * blocks' bounding rectangle is gathered on the way and handed to the refund.
 */
#include "game/view/road_build_command.h"

#include <algorithm>

#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

RoadBuildCommand::RoadBuildCommand(Zoo& zoo) : ZooCommand(ZOO_COMMAND_ROAD_BUILD), zoo_id(zoo.id) {}

void RoadBuildCommand::add_cell(std::int16_t x, std::int16_t y, std::int16_t previous) {
  cells.push_back({x, y, previous});
}

void RoadBuildCommand::undo() {
  Zoo* zoo = zoo_array.get(zoo_id);
  if (!zoo) return;
  int x1 = zoo->width - 1, y1 = zoo->height - 1, x2 = 0, y2 = 0;
  // Backwards matters when a block was recorded twice: with previous values 5 and then 7, it gets
  // 7 first and ends on 5.
  for (auto c = cells.rbegin(); c != cells.rend(); ++c) {
    zoo->set_road(c->x, c->y, static_cast<std::uint16_t>(c->previous));
    zoo->invalidate_area(c->x - 4, c->y, c->x + 4, c->y, 2);
    zoo->invalidate_area(c->x, c->y - 4, c->x, c->y + 4, 2);
    x1 = std::min<int>(x1, c->x), y1 = std::min<int>(y1, c->y);
    x2 = std::max<int>(x2, c->x), y2 = std::max<int>(y2, c->y);
  }
  cost.refund(zoo, x1, y1, x2, y2, cost.amount != 0.0f, false);
}
