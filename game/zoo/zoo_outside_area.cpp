// The public land beyond the zoo walls, and the edges of the roads: cell
// flags read by visitors, cages and the road drawing.
#include <algorithm>
#include <vector>

#include "game/objects/item.h"
#include "game/zoo/zoo.h"
#include "game/zoo/walk_changes.h"
#include "game/zoo/zoo_profile.h"

namespace {
constexpr int WALL_CLASS = 37;

// Settles the item's cells: inside for walls and the entrance while the
// outside spreads (so it cannot pass them), outside for the entrance after.
void settle(Zoo& zoo, const Item& item, bool outside) {
  note_walk_change();
  for (int y = std::max<int>(item.z1, 0); y <= std::min<int>(item.z2, zoo.height - 1); ++y)
    for (int x = std::max<int>(item.x1, 0); x <= std::min<int>(item.x2, zoo.width - 1); ++x) {
      ZooCell& cell = *zoo.cell(x, y);
      cell.set_flag(CELL_OUTSIDE, outside);
      cell.set_flag(CELL_PENDING, false);
    }
}

// The outside spreads from each settled outside cell a person can stand on
// into the unsettled cells beside it, and on from those a person can stand
// on: a queue visits each cell once (a sweep of the whole map per step of
// the spread took as many sweeps as the longest way in).
void spread_outside(Zoo& zoo) {
  static constexpr int STEPS[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  struct Place {
    int x, y;
  };
  std::vector<Place> queue;
  for (int y = 0; y < zoo.height; ++y)
    for (int x = 0; x < zoo.width; ++x)
      if (const ZooCell& c = *zoo.cell(x, y); !c.has(CELL_PENDING) && c.has(CELL_OUTSIDE) && c.human_passable())
        queue.push_back({x, y});
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const Place at = queue[head];
    for (const auto& s : STEPS) {
      const int nx = at.x + s[0], ny = at.y + s[1];
      if (!zoo.in_map(nx, ny)) continue;
      ZooCell& n = *zoo.cell(nx, ny);
      if (!n.has(CELL_PENDING)) continue;
      n.set_flag(CELL_OUTSIDE, true);
      n.set_flag(CELL_PENDING, false);
      if (n.human_passable()) queue.push_back({nx, ny});
    }
  }
}
}  // namespace

void Zoo::recal_is_outside_area() {
  static const std::int32_t section = zoo_profile_section("Zoo::recal_is_outside_area");
  const ProfileScope scope(section);
  note_walk_change();
  const Item* gate = entrance();
  ZooCell* const first = cells_.data();
  ZooCell* const end = first + cells_.size();
  if (!gate) {
    for (ZooCell* c = first; c != end; ++c) c->set_flag(CELL_OUTSIDE, false);
    return;
  }
  for (ZooCell* c = first; c != end; ++c) c->set_flag(CELL_PENDING, true);
  for (int y = std::max<int>(zoo_y1, 0); y <= std::min<int>(zoo_y2, height - 1); ++y)
    for (int x = std::max<int>(zoo_x1, 0); x <= std::min<int>(zoo_x2, width - 1); ++x) {
      cell(x, y)->set_flag(CELL_OUTSIDE, true);
      cell(x, y)->set_flag(CELL_PENDING, false);
    }
  // Walls and the entrance are settled first so that the outside cannot
  // spread through them.
  for (bool list_flag : {true, false})
    for (std::int32_t n = 1; n <= item_count(list_flag); ++n)
      if (const Item* i = item(n, list_flag); i && i->type_codes().item_class == WALL_CLASS) settle(*this, *i, false);
  settle(*this, *gate, false);
  spread_outside(*this);
  for (ZooCell* c = first; c != end; ++c)
    if (c->has(CELL_PENDING)) c->flags = static_cast<std::uint16_t>(c->flags & ~(CELL_OUTSIDE | CELL_PENDING));
  settle(*this, *gate, true);
}

void Zoo::recal_is_road_edge(int x1, int y1, int x2, int y2) {
  static const std::int32_t section = zoo_profile_section("Zoo::recal_is_road_edge");
  const ProfileScope scope(section);
  note_walk_change();
  for (int y = std::max(y1 - 1, 0); y <= std::min(y2 + 1, height - 1); ++y)
    for (int x = std::max(x1 - 1, 0); x <= std::min(x2 + 1, width - 1); ++x) {
      ZooCell& c = *cell(x, y);
      bool edge = false;
      if (road_at_cell(c) != 0)
        for (int dy = -1; dy <= 1 && !edge; ++dy)
          for (int dx = -1; dx <= 1 && !edge; ++dx)
            if (dx != 0 || dy != 0) edge = !in_map(x + dx, y + dy) || road_at_cell(*cell(x + dx, y + dy)) == 0;
      c.set_flag(CELL_ROAD_EDGE, edge);
    }
}
