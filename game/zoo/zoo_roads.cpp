// Roads laid and removed block by block, and the checks of road and
// boat-track runs the player drags: a column leg then a row leg of blocks.
#include <algorithm>

#include "engine/ui/text_tables.h"
#include "game/data/economy_constants.h"
#include "game/data/game_play_res.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/view/road_build_command.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/road_graph.h"
#include "game/zoo/walk_changes.h"
#include "game/zoo/zoo.h"

namespace {

// Lays, retypes and removes roads in whole blocks, and tells whether a dragged run of road or boat
// track can be placed and paid for. Runs are snapped to block corners and walked by
// for_run_blocks, with can_build_road or can_place_track_square judging each block. Only
// build_road changes the map for a run, through set_road, which keeps cells, road pieces, road
// graph and cage road lists in step.
constexpr int ROAD_BLOCK = RoadPiece::SIZE;
constexpr int TRACK_BLOCK = 8;

// Interface texts of the refusals.
constexpr int HINT_TRACK_BLOCKED = 71;
constexpr int HINT_TRACK_ON_ROAD = 90;
constexpr int HINT_TRACK_OUTSIDE = 91;
constexpr int HINT_TRACK_TUTORIAL = 101;
constexpr int HINT_ROAD_TUTORIAL = 103;
constexpr int HINT_TRACK_HEIGHT = 108;
constexpr int HINT_TRACK_CASH = 52;
constexpr int HINT_ROAD_CASH = 54;

// The division drops the remainder: with a block of 8, 13 gives 8 and 16 stays 16.
int snap(int v, int block) { return v / block * block; }

// Visits the blocks of the L-shaped run from block (ax, ay) to (bx, by):
// the column of ax (bx with the bend) and then the row of by (ay with the
// bend). The corner block lies on both legs; with once it is visited once.
template <class Visit>
void for_run_blocks(int ax, int ay, int bx, int by, int block, bool bend, bool once, Visit visit) {
  // From (0, 0) to (16, 8) in blocks of 8, the column is x = 0 and the row y = 8, meeting at (0,
  // 8); with the bend they are x = 16 and y = 0, meeting at (16, 0). Both ends must be snapped, or
  // the steps may miss the far one.
  const int column = bend ? bx : ax, row = bend ? ay : by;
  for (int y = std::min(ay, by); y <= std::max(ay, by); y += block) visit(column, y);
  for (int x = std::min(ax, bx); x <= std::max(ax, bx); x += block)
    if (!once || x != column) visit(x, row);
}

bool in_tutorial(int tutorial, int first_step, int last_step) {
  if (tutorial_state.running_tutorial() != tutorial) return false;
  const int step = tutorial_state.step();
  return step >= first_step && step <= last_step;
}

// A new road never goes under what stands on the ground: a building's or an
// item's footprint, or a fence, barrier or wall. Gates and walk-through
// items stay open to roads, and a road already under an item may still
// change its type, so the roads a map brings under its entrance stay valid.
bool occupied_by_item(const ZooCell& c) {
  return c.occupancy_value() == OCCUPANCY_ITEM || c.has(CELL_FENCE) || c.has(CELL_BARRIER) || c.has(CELL_WALL);
}

bool within(int x1, int y1, int x2, int y2, int lx1, int ly1, int lx2, int ly2) {
  return x1 >= lx1 && y1 >= ly1 && x2 <= lx2 && y2 <= ly2;
}

// Both lists are walked from the end, so a removal does not shift entries still to be visited. The
// top bit of a stored id is masked off before comparing.
void remove_all_roads(Cage& cage, std::int16_t piece_id) {
  for (std::int32_t n = cage.view_road_count(); n >= 1; --n)
    if ((cage.view_road_id(n) & 0x7FFF) == piece_id) cage.remove_view_road_at(n);
  for (std::int32_t n = cage.near_road_count(); n >= 1; --n)
    if ((cage.near_road_id(n) & 0x7FFF) == piece_id) cage.remove_near_road_at(n);
}

}  // namespace

std::uint16_t Zoo::road_type_at(int x, int y) const { return road_at_cell(*cell(x, y)); }

void Zoo::set_block_road_id(int bx, int by, std::uint16_t piece_id) {
  note_walk_change();
  // A block reaching over the map's edge marks just the cells that exist.
  for (int y = std::max(by, 0); y < std::min(by + ROAD_BLOCK, int(height)); ++y)
    for (int x = std::max(bx, 0); x < std::min(bx + ROAD_BLOCK, int(width)); ++x) cell(x, y)->set_road_piece_id(piece_id);
}

// Type 0 means no road. The result is the id of the piece now at the cell, or 0 after a removal;
// the cell must lie on the map.
std::int16_t Zoo::set_road(int x, int y, std::uint16_t type) {
  ZooCell& c = *cell(x, y);
  const std::int16_t old_id = static_cast<std::int16_t>(c.road_piece_id());
  if (road_at_cell(c) == type) return old_id;
  note_walk_change();  // a piece's type is what the route search's road stop reads
  const int bx = snap(x, ROAD_BLOCK), by = snap(y, ROAD_BLOCK);
  RoadPiece* piece = road_piece_array.get(old_id);
  // Retyping keeps the piece and its id, so the cells, graph and cages that refer to it need no
  // update.
  if (piece && type != 0) {
    piece->type = static_cast<std::uint16_t>((piece->type & ~RoadPiece::TYPE_MASK) | (type & RoadPiece::TYPE_MASK));
    return old_id;
  }
  if (piece) {
    // The graph, cells and cages let go of the piece before its slot is freed.
    if (road_graph) road_graph->remove_piece(*piece);
    set_block_road_id(bx, by, 0);
    for (std::int32_t i = cage_array.size(); i >= 1; --i)
      if (Cage* cage = cage_array.get(i)) remove_all_roads(*cage, old_id);
    road_piece_array.remove_piece(old_id);
    // One cell wider on each side, because the neighbours' edges depend on this block too.
    recal_is_road_edge(bx - 1, by - 1, bx + ROAD_BLOCK, by + ROAD_BLOCK);
    return 0;
  }
  const std::int16_t new_id = road_piece_array.add_piece(id, static_cast<std::int16_t>(bx),
                                                         static_cast<std::int16_t>(by), type);
  // The cells carry the new id before the graph and the cages are brought up to date.
  set_block_road_id(bx, by, static_cast<std::uint16_t>(new_id));
  if (road_graph) road_graph->add_piece(*road_piece_array.get(new_id));
  recal_cage_roads();
  recal_is_road_edge(bx - 1, by - 1, bx + ROAD_BLOCK, by + ROAD_BLOCK);
  return new_id;
}

bool Zoo::can_build_road(int x1, int y1, int x2, int y2, std::uint16_t type) const {
  // The part of a block beyond the map is cut off here, so a border block is judged by its
  // remaining cells.
  if (!clamp_to_map(x1, y1, x2, y2)) return false;
  if (in_tutorial(5, 1, 3) && !within(x1, y1, x2, y2, 52, 80, 147, 87)) {
    zoo_view.set_hint(t_inter.text(HINT_ROAD_TUTORIAL));
    return false;
  }
  const bool editor = zoo_edit_menu.free_building != 0;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      const ZooCell& c = *cell(x, y);
      // Outside the editor, such a cell allows only the retyping of a road it already has: no new
      // road and no removal.
      if (!editor && c.has(CELL_OUTSIDE) && (road_at_cell(c) == 0 || type == 0)) return false;
      if (type != 0 && !c.human_passable()) return false;
      if (type != 0 && road_at_cell(c) == 0 && occupied_by_item(c)) return false;
    }
  for (std::int32_t r = boat_station_count(); r >= 1; --r) {
    ItemBoatRide* ride = boat_ride(r);
    if (!ride) continue;
    for (std::int32_t b = ride->bridge_count(); b >= 1; --b) {
      const Item* bridge = item_array.get(ride->bridge(b));
      // Refused when the block lies wholly within a bridge's footprint, whatever the type, so
      // removal is refused there too.
      if (bridge && within(x1, y1, x2, y2, bridge->x1, bridge->z1, bridge->x2, bridge->z2)) return false;
    }
  }
  return true;
}

bool Zoo::road_run_cost(int ax, int ay, int bx, int by, std::int16_t type, bool bend) const {
  // Removing roads needs no cash check.
  if (type <= 0) return true;
  ax = snap(ax, ROAD_BLOCK), ay = snap(ay, ROAD_BLOCK), bx = snap(bx, ROAD_BLOCK), by = snap(by, ROAD_BLOCK);
  int count = 0;
  // The corner block is visited once, so it is not charged twice. Blocks that are refused or
  // already have this type cost nothing.
  for_run_blocks(ax, ay, bx, by, ROAD_BLOCK, bend, true, [&](int x, int y) {
    if (can_build_road(x, y, x + ROAD_BLOCK - 1, y + ROAD_BLOCK - 1, type) && road_type_at(x, y) != type) ++count;
  });
  if (count == 0) return false;
  // The booking charges every cell of a block, so the cash must cover that.
  if (group_cash() < float(count * ROAD_BLOCK * ROAD_BLOCK) * economy.add_path) {
    zoo_view.set_hint(t_inter.text(HINT_ROAD_CASH));
    return false;
  }
  return true;
}

std::int16_t Zoo::build_road(int x1, int y1, int x2, int y2, bool no_undo, std::uint16_t type, bool bend) {
  x1 = snap(x1, ROAD_BLOCK), y1 = snap(y1, ROAD_BLOCK), x2 = snap(x2, ROAD_BLOCK), y2 = snap(y2, ROAD_BLOCK);
  RoadBuildCommand* command = no_undo ? nullptr : new RoadBuildCommand(*this);
  std::int16_t count = 0;
  // The corner may come twice: on the second visit its type already matches and it is skipped.
  for_run_blocks(x1, y1, x2, y2, ROAD_BLOCK, bend, false, [&](int x, int y) {
    // The clamping in can_build_road can accept a block that starts off the map, so in_map guards
    // the cell reads that follow.
    if (!can_build_road(x, y, x + ROAD_BLOCK - 1, y + ROAD_BLOCK - 1, type) || !in_map(x, y)) return;
    const std::uint16_t old = road_type_at(x, y);
    if (old == type) return;
    // The old type is recorded before set_road overwrites it, for the undo.
    if (command) command->add_cell(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(old));
    set_road(x, y, type);
    ++count;
  });
  if (count > 0)
    for_run_blocks(x1, y1, x2, y2, ROAD_BLOCK, bend, false, [&](int x, int y) {
      // Each block is reported with its four side neighbours, as a surface change, once the whole
      // run is laid.
      const int e = ROAD_BLOCK - 1;
      invalidate_area(x, y, x + e, y + e, 2);
      invalidate_area(x - ROAD_BLOCK, y, x + e, y + e, 2);
      invalidate_area(x, y - ROAD_BLOCK, x + e, y + e, 2);
      invalidate_area(x, y, x + e + ROAD_BLOCK, y + e, 2);
      invalidate_area(x, y, x + e, y + e + ROAD_BLOCK, 2);
    });
  if (command) {
    // The view receives the command only if something changed; an empty one is deleted here.
    if (count > 0)
      zoo_view.set_undo_command(command, 8);
    else
      delete command;
  }
  return count;
}

bool Zoo::can_place_track_square(std::int32_t /*ride_id*/, int x1, int y1, int x2, int y2) const {
  if (!in_map(x1, y1) || !in_map(x2, y2) || x2 < x1 || y2 < y1) return false;
  // Leaves a ring 8 cells wide: the square from (32, 152) to (39, 159) passes, the one from (40,
  // 160) to (47, 167) is refused.
  if (in_tutorial(5, 16, 16) &&
      (!within(x1, y1, x2, y2, 32, 152, 143, 279) || within(x1, y1, x2, y2, 40, 160, 135, 271))) {
    zoo_view.set_hint(t_inter.text(HINT_TRACK_TUTORIAL));
    return false;
  }
  // Corners outnumber cells by one on each side: 8 by 8 cells have 9 by 9 corners.
  for (int x = x1; x <= x2 + 1; ++x)
    for (int y = y1; y <= y2 + 1; ++y)
      if (!corner(x, y)->has(CORNER_BUILDABLE)) {
        zoo_view.set_hint(t_inter.text(HINT_TRACK_BLOCKED));
        return false;
      }
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      const ZooCell& c = *cell(x, y);
      if (road_at_cell(c) != 0 || c.has(CELL_OUTSIDE)) {
        zoo_view.set_hint(t_inter.text(road_at_cell(c) != 0 ? HINT_TRACK_ON_ROAD : HINT_TRACK_OUTSIDE));
        return false;
      }
    }
  // Track already at the square's first cell refuses it without a hint, before the occupancy test
  // below can show one.
  for (std::int32_t r = boat_station_count(); r >= 1; --r)
    if (const ItemBoatRide* ride = boat_ride(r); ride && ride->piece_at(x1, y1)) return false;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y)
      if (cell(x, y)->occupancy_value() != 0) {
        zoo_view.set_hint(t_inter.text(HINT_TRACK_BLOCKED));
        return false;
      }
  if (max_corner_z(x1, y1, x2, y2) > game_play_res.get_float("ITEM", "BTMaxZ") ||
      min_corner_z(x1, y1, x2, y2) < game_play_res.get_float("ITEM", "BTMinZ")) {
    zoo_view.set_hint(t_inter.text(HINT_TRACK_HEIGHT));
    return false;
  }
  return true;
}

// Returns how many squares of the run can take track, not a price. Blocked squares are left out,
// so a positive count does not mean the whole run is free.
std::int16_t Zoo::boat_track_run_cost(std::int32_t ride_id, int ax, int ay, int bx, int by, bool bend,
                                      bool charge) const {
  ax = snap(ax, TRACK_BLOCK), ay = snap(ay, TRACK_BLOCK), bx = snap(bx, TRACK_BLOCK), by = snap(by, TRACK_BLOCK);
  std::int16_t count = 0;
  for_run_blocks(ax, ay, bx, by, TRACK_BLOCK, bend, true, [&](int x, int y) {
    if (can_place_track_square(ride_id, x, y, x + TRACK_BLOCK - 1, y + TRACK_BLOCK - 1)) ++count;
  });
  // Without charge the cash is not looked at; with it, a run that is too dear counts as 0.
  if (charge && count > 0 && group_cash() < float(count) * economy.boat_track) {
    zoo_view.set_hint(t_inter.text(HINT_TRACK_CASH));
    return 0;
  }
  return count;
}

// Needed when a piece is added; a removal takes the id out of the cages' lists directly.
void Zoo::recal_cage_roads() {
  for (std::int32_t i = 1; i <= cage_array.size(); ++i)
    if (Cage* cage = cage_array.get(i)) cage->recal_view_roads(*this);
}
